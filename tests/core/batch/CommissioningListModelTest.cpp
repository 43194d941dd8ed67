#include "batch/CommissioningListModel.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

CommissioningSheet FourPoints()
{
  AppLocalizer().SetLanguage("en");
  return ParseCommissioningSheet("tag;kind;sensor\n"
                                 "TT 1;73000;Pt 100\n"
                                 "TT 2;73000;Pt 99\n"
                                 "TT 3;73200;Pt 100\n"
                                 "TT 4;73000;Pt 100\n");
}

CommissioningEntry WriteOf(std::string tag, bool succeeded, std::uint32_t serial,
                           RecordOperation operation = RecordOperation::Write)
{
  CommissioningEntry entry;
  entry.Tag = std::move(tag);
  entry.Succeeded = succeeded;
  entry.SerialNo = serial;
  entry.Operation = operation;
  return entry;
}

} // namespace

// A line's state is its tag's newest write in the record (blanks around the device's tag ignored);
// compares and older writes do not count, and a refused line stays refused.
TEST(CommissioningListModel, StatesComeFromTheNewestWriteOfEachTag)
{
  CommissioningListModel model;
  model.SetSheet(FourPoints());
  model.SetRecord({WriteOf("TT 1  ", true, 501), WriteOf("TT 1", false, 500), WriteOf("TT 3", false, 700),
                   WriteOf("TT 4", true, 900, RecordOperation::Compare), WriteOf("TT 3", true, 699)});
  const struct {
    std::size_t line;
    PointState state;
    std::optional<std::uint32_t> serial;
  } cases[] = {{0, PointState::Verified, 501}, {1, PointState::Refused, {}}, {2, PointState::Failed, 700},
               {3, PointState::Open, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(model.LineOf(c.line).State, c.state);
    EXPECT_EQ(model.LineOf(c.line).SerialNo, c.serial);
  }
  model.GoToFirstOpen();
  EXPECT_EQ(model.CurrentIndex(), std::optional<std::size_t>(3)); // where the work stopped
  EXPECT_EQ(model.RowText(0, "en").Summary, "Pt 100, 0 ... 100 \xC2\xB0" "C");
  EXPECT_EQ(model.RowText(2, "en").Summary, "Pt 100 (Tc 3850), 0 ... 100 \xC2\xB0" "C"); // one blank where the catalogue lines up
  EXPECT_EQ(model.RowText(0, "en", TempUnit::Fahrenheit).Summary, "Pt 100, 32 ... 212 \xC2\xB0" "F");
}

// Stepping: a verified write and a skip move on, a failed write stays, a refused line cannot be
// written, and after the last line Back goes to it.
TEST(CommissioningListModel, StepsThroughTheLines)
{
  CommissioningListModel model;
  model.SetSheet(FourPoints());
  ASSERT_EQ(model.CurrentIndex(), std::optional<std::size_t>(0));
  EXPECT_FALSE(model.CanGoBack());
  model.Finish(PointState::Failed, 500);
  EXPECT_EQ(model.CurrentIndex(), std::optional<std::size_t>(0));
  model.Finish(PointState::Verified, 501);
  ASSERT_EQ(model.CurrentIndex(), std::optional<std::size_t>(1));
  EXPECT_FALSE(model.CanWrite());
  EXPECT_NE(model.CurrentRefusals().find("Pt 99"), std::string::npos) << model.CurrentRefusals();
  model.Skip();
  model.Skip();
  model.Skip();
  EXPECT_EQ(model.CurrentIndex(), std::nullopt);
  EXPECT_EQ(model.LineOf(1).State, PointState::Skipped);
  model.GoToFirstOpen();
  EXPECT_EQ(model.CurrentIndex(), std::nullopt); // nothing is open
  model.Previous();
  EXPECT_EQ(model.CurrentIndex(), std::optional<std::size_t>(3));
}
