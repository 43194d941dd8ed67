// The window's model of the commissioning record: filters, selection through filter changes, the
// differences and notes of the selected entry, and the CSV of what is shown.
#include "i18n/Localizer.h"
#include "record/RecordListModel.h"

#include <gtest/gtest.h>

namespace parmix {
namespace {

// Ids run 4 down to 1, newest first. Ids 4 and 1 share the tag "TT 101", serials run 1000 to 1003
// (id 2 has 1002), and only id 3 failed. SetUp picks English so texts can be compared, and
// TearDown sets German again.
class RecordListModelTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    AppLocalizer().SetLanguage("en");
    std::vector<CommissioningEntry> entries;
    const char* tags[] = {"TT 101", "TT 102", "PT 7", "TT 101"};
    const char* times[] = {"2026-12-13T10:00:00Z", "2026-12-12T10:00:00Z", "2026-12-11T10:00:00Z", "2026-11-01T10:00:00Z"};
    for (int i = 0; i < 4; ++i) {
      CommissioningEntry e;
      e.Id = 4 - i;
      e.Tag = tags[i];
      e.Time = times[i];
      e.SerialNo = 1000U + static_cast<std::uint32_t>(i);
      e.Succeeded = i != 1;
      entries.push_back(e);
    }
    model.SetEntries(entries);
  }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // Builds a Write entry whose two images differ only in MbEnde when before and after differ. The
  // id is set after MakeEntry because its result replaces e.
  CommissioningEntry Full(std::int64_t id, float before, float after)
  {
    CommissioningEntry e;
    e.Id = id;
    TDeviceParams was = DefaultParams(DeviceKind::Universal), is = was;
    was.MbEnde = before;
    is.MbEnde = after;
    e = MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &was, &is);
    e.Id = id;
    return e;
  }

  RecordListModel model;
};

TEST_F(RecordListModelTest, FiltersCombine)
{
  const struct {
    const char *Tag, *Serial, *Since;
    // All filters must pass together, and rows keep the given order. "tt" drops "PT 7" (id 2), and
    // since 2026-12-01 drops id 1 from November. An unparseable since text filters nothing but
    // sets SinceProblem.
    std::vector<std::int64_t> Ids;
  } cases[] = {
      {"", "", "", {4, 3, 2, 1}},
      {"tt 101", "", "", {4, 1}},
      {"tt", "", "2026-12-01", {4, 3}},
      {"", "1002", "", {2}},
      {"", "", "not a date", {4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    model.SetTagFilter(c.Tag);
    model.SetSerialFilter(c.Serial);
    model.SetSinceFilter(c.Since);
    std::vector<std::int64_t> ids;
    for (std::size_t i = 0; i < model.ShownCount(); ++i) {
      ids.push_back(model.Row(i).Id);
      EXPECT_EQ(model.ShownId(i), model.Row(i).Id);
    }
    EXPECT_EQ(ids, c.Ids) << c.Tag << "|" << c.Serial << "|" << c.Since;
    EXPECT_EQ(model.SinceProblem().empty(), std::string(c.Since) != "not a date");
  }
  // The tag and serial filters are empty after the last case, so 2026-12-12 keeps ids 4 and 3. Row
  // 1 is id 3, which failed.
  model.SetSinceFilter("2026-12-12");
  EXPECT_EQ(model.CountText(), "2 of 4 entries");
  EXPECT_EQ(model.Row(1).Outcome, "failed");
}

// A row shows its outcome on one line; a compare is "equal" or "different", not a success or failure.
TEST_F(RecordListModelTest, ARowShowsItsOutcomeOnOneLine)
{
  // Each shown outcome starts with equal/different for a compare and succeeded/failed otherwise. A
  // break after "." or ":" becomes a space and one after "100" becomes "; ". Blank lines, \r and a
  // trailing break vanish, and an empty outcome shows only the word.
  const struct {
    RecordOperation operation;
    bool succeeded;
    const char* outcome;
    const char* shown;
  } cases[] = {
      {RecordOperation::Compare, false, "Differences (tank.dat | COM3):\n  Range end [MbEnde]: 333 | 100\n  Tag [MessStelle]: \"A\" | \"B\"\n",
       "different: Differences (tank.dat | COM3): Range end [MbEnde]: 333 | 100; Tag [MessStelle]: \"A\" | \"B\""},
      {RecordOperation::Compare, true, "No differences.\nNot compared:\n  DIP switches: ...\n",
       "equal: No differences. Not compared: DIP switches: ..."},
      {RecordOperation::Write, false, "No answer.\r\n\nPlease check:\n- the wiring", "failed: No answer. Please check: - the wiring"},
      {RecordOperation::Write, true, "", "succeeded"},
  };
  for (const auto& c : cases) {
    CommissioningEntry e;
    e.Id = 1;
    e.Operation = c.operation;
    e.Succeeded = c.succeeded;
    e.Outcome = c.outcome;
    model.SetEntries({e});
    EXPECT_EQ(model.Row(0).Outcome, c.shown);
    EXPECT_EQ(model.Text(0, RecordColumn::Outcome), c.shown); // as the window's table asks for it
  }
}

TEST_F(RecordListModelTest, SelectionStaysWhileShownAndGoesWhenFilteredOut)
{
  // Row 1 is id 3. Under "TT", ids 4, 3 and 1 are shown, so id 3 stays at row 1. "PT" hides it,
  // which clears the selection, the entry and its differences.
  model.Select(1); // id 3, "TT 102"
  model.SetSelectedEntry(Full(3, 100.0F, 150.0F));
  model.SetTagFilter("TT");
  EXPECT_EQ(model.SelectedRow(), std::optional<std::size_t>(1));
  ASSERT_EQ(model.Details().Differences.size(), 1U);
  EXPECT_EQ(model.Details().Differences[0].Field, "MbEnde");
  EXPECT_TRUE(model.Details().CanSaveBefore && model.Details().CanSaveAfter);
  model.SetTagFilter("PT");
  EXPECT_FALSE(model.SelectedRow());
  EXPECT_FALSE(model.SelectedEntry());
  EXPECT_TRUE(model.Details().Differences.empty());
}

TEST_F(RecordListModelTest, NotesForEntriesWithoutDifferences)
{
  model.Select(0);
  // Equal before and after give a note instead of differences.
  CommissioningEntry same = Full(4, 100.0F, 100.0F);
  model.SetSelectedEntry(same);
  EXPECT_EQ(model.Details().Note, "Before and after are the same.");
  same.After.clear();
  model.SetSelectedEntry(same);
  EXPECT_EQ(model.Details().Note, "The entry holds no configuration after.");
  EXPECT_FALSE(model.Details().CanSaveAfter);
  // Flipping a bit breaks the before image, which blocks saving that side.
  same.Before[30] ^= 1;
  model.SetSelectedEntry(same);
  EXPECT_EQ(model.Details().Note, "The entry's configuration is damaged (no whole data set).");
  EXPECT_FALSE(model.Details().CanSaveBefore);
  same.Tag = "TT/1";
  same.SerialNo = 55;
  same.Time = "2026-12-13T10:00:00Z";
  model.SetSelectedEntry(same);
  // The "/" in the tag becomes "_", followed by the serial, the date part of the time and the
  // side.
  EXPECT_EQ(model.ProposedFileName(EntrySide::Before), "TT_1_55_2026-12-13_before.dat");
}

TEST_F(RecordListModelTest, CsvHoldsTheShownEntriesInOrder)
{
  // "100" matches every serial from 1000 to 1003, and "101" keeps ids 4 and 1. That gives the
  // header plus two rows, three line ends, with id 4 before id 1 as shown.
  model.SetSerialFilter("100");
  model.SetTagFilter("101");
  const std::string csv = model.ShownCsv();
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  EXPECT_LT(csv.find("\r\n4,"), csv.find("\r\n1,"));
}

} // namespace
} // namespace parmix
