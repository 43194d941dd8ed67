#include "batch/BatchProgress.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

std::vector<SheetPoint> ThreePoints()
{
  AppLocalizer().SetLanguage("en");
  return ParseCommissioningSheet("tag;kind;sensor\n"
                                 "TT 1;73000;Pt 100\n"
                                 "TT 2;73000;Pt 99\n"
                                 "TT 3;73800;Type K\n")
      .Points;
}

} // namespace

// The run never writes a device twice without asking, and names a device of another kind.
TEST(BatchProgress, JudgesTheAttachedDevice)
{
  BatchProgress progress(ThreePoints());
  ASSERT_FALSE(progress.Done());
  EXPECT_EQ(progress.Judge(DeviceKind::Universal, 100001), DeviceVerdict::Write);
  EXPECT_EQ(progress.Judge(DeviceKind::Pt, 100001), DeviceVerdict::WrongKind);
  progress.Finish({PointState::Verified, 100001, "2026-12-13T12:00:00Z", "/p/TT 1.pdf", ""});
  EXPECT_EQ(progress.TagWrittenTo(100001), "TT 1");
  progress.Finish({PointState::Refused, std::nullopt, "", "", "unknown sensor"});
  EXPECT_EQ(progress.Judge(DeviceKind::Thermocouple, 100001), DeviceVerdict::AlreadyWritten);
  EXPECT_EQ(progress.Judge(DeviceKind::Thermocouple, 100002), DeviceVerdict::Write);
  EXPECT_EQ(progress.Judge(DeviceKind::Universal, 100002), DeviceVerdict::WrongKind);
  progress.Finish({PointState::Failed, 100002, "2026-12-13T12:01:00Z", "", "the device gives back \"Sensor\"; 4"});
  EXPECT_TRUE(progress.Done());
  EXPECT_EQ(progress.Count(PointState::Verified), 1);
  EXPECT_EQ(progress.Count(PointState::Failed), 1);
  EXPECT_EQ(progress.Count(PointState::Refused), 1);

  // The bytes of the summary, quoting where a field holds the separator or a quote.
  EXPECT_EQ(SummaryCsv(progress, ';'),
            "\xEF\xBB\xBF"
            "line;tag;kind;serial_number;outcome;time;protocol_file;note\n"
            "2;TT 1;73000;100001;verified;2026-12-13T12:00:00Z;/p/TT 1.pdf;\n"
            "3;TT 2;73000;;refused;;;unknown sensor\n"
            "4;TT 3;73800;100002;failed;2026-12-13T12:01:00Z;;\"the device gives back \"\"Sensor\"\"; 4\"\n");
}

// --from: the run begins at the tag; the summary lists the points from there on.
TEST(BatchProgress, StartsAtATag)
{
  BatchProgress progress(ThreePoints());
  EXPECT_FALSE(progress.StartAt("TT 9"));
  EXPECT_EQ(progress.CurrentIndex(), 0u);
  ASSERT_TRUE(progress.StartAt("TT 3"));
  EXPECT_EQ(progress.Current().Tag, "TT 3");
  EXPECT_EQ(SummaryCsv(progress, ','),
            "\xEF\xBB\xBF"
            "line,tag,kind,serial_number,outcome,time,protocol_file,note\n"
            "4,TT 3,73800,,open,,,\n");
}
