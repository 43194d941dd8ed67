// parmix-cli history, called as parmix-cli calls it: listing with filters as text, JSON and CSV,
// restoring an entry's configuration as a data-set file, and the statuses of its errors.
#include "CommissioningStore.h"
#include "HistoryCommand.h"
#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace parmix {
namespace {

// The status HistoryCommand returned and the text it wrote to its out and err streams.
struct HistoryRun {
  int Status = -1;
  std::string Out, Err;
};

class HistoryCommandTest : public ::testing::Test {
protected:
  // Fills a SQLite record with three entries at fixed times, so the store numbers them 1, 2 and 3;
  // each Before has the default range end and each After 250, which the restore case reads back.
  void SetUp() override
  {
    db_ = folder_.filePath(QStringLiteral("record.sqlite")).toStdString();
    DatabaseLocation location;
    location.Path = QString::fromStdString(db_);
    CommissioningStore store(location);
    const struct {
      const char* Tag;
      std::uint32_t Serial;
      const char* Time;
      RecordOperation Operation;
      bool Succeeded;
    } entries[] = {{"TT 101", 4711, "2026-11-02T08:00:00Z", RecordOperation::Write, true},
                   {"TT 102", 4712, "2026-12-01T09:30:00Z", RecordOperation::Verify, false},
                   {"TT 101", 4711, "2026-12-10T10:00:00Z", RecordOperation::Compare, true}};
    for (const auto& e : entries) {
      TDeviceParams before = DefaultParams(DeviceKind::Universal), after = before;
      before.MessStelle.assign(e.Tag);
      after.MessStelle.assign(e.Tag);
      after.SerialNo = before.SerialNo = e.Serial;
      after.MbEnde = 250.0F;
      CommissioningEntry entry = MakeEntry(e.Operation, e.Succeeded, {}, DeviceKind::Universal, &before, &after);
      entry.Time = e.Time;
      entry.Port = "/dev/ttyUSB0";
      std::string message;
      ASSERT_TRUE(store.Add(entry, &message)) << message;
    }
  }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // Appends --db and --lang en to every call, so cases give only the options under test; args is
  // taken by value so appending leaves the caller's list alone.
  HistoryRun History(std::vector<std::string> args)
  {
    args.insert(args.end(), {"--db", db_, "--lang", "en"});
    std::ostringstream out, err;
    HistoryRun run;
    run.Status = cli::HistoryCommand(args, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }
  // Counts newline characters, so a last line without one is not counted.
  static std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

  QTemporaryDir folder_;
  std::string db_;
};

TEST_F(HistoryCommandTest, ListsNewestFirstThroughTheFilters)
{
  const struct {
    std::vector<std::string> Args;
    std::vector<std::string> Ids; // in the order shown
  } cases[] = {
      {{}, {"3", "2", "1"}},
      {{"--tag", "tt 101"}, {"3", "1"}},
      {{"--serial", "4712"}, {"2"}},
      {{"--since", "2026-12-01"}, {"3", "2"}},
      {{"--tag=TT", "--since=2026-12-05T00:00"}, {"3"}},
  };
  // Text output is a heading starting with "#", one row per entry beginning with its id, and a
  // count line; for --serial 4712 that is 3 lines and "1 of 3 entries". "tt 101" matches "TT 101",
  // and "--tag=TT" matches both tags until --since leaves only the third entry.
  for (const auto& c : cases) {
    const HistoryRun run = History(c.Args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(Lines(run.Out), c.Ids.size() + 2) << run.Out; // heading, rows, count
    std::istringstream lines(run.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 1), "#");
    for (const std::string& id : c.Ids) {
      std::getline(lines, line);
      EXPECT_EQ(line.substr(0, line.find(' ')), id) << run.Out;
    }
    std::getline(lines, line);
    EXPECT_EQ(line, std::to_string(c.Ids.size()) + " of 3 entries");
  }
  EXPECT_NE(History({"--serial", "4712"}).Out.find("Verify"), std::string::npos);
}

TEST_F(HistoryCommandTest, JsonAndCsvHoldTheFilteredEntries)
{
  const HistoryRun json = History({"--json", "--tag", "TT 102"});
  ASSERT_EQ(json.Status, 0) << json.Err;
  EXPECT_NE(json.Out.find("\"operation\": \"verify\""), std::string::npos) << json.Out;
  EXPECT_NE(json.Out.find("\"succeeded\": false"), std::string::npos) << json.Out;
  EXPECT_EQ(json.Out.find("TT 101"), std::string::npos);
  const HistoryRun csv = History({"--csv", "--serial", "4711"});
  ASSERT_EQ(csv.Status, 0) << csv.Err;
  // The header plus the two entries with serial 4711 gives 3 lines; lines end in "\r\n", so the
  // header is cut at '\r'.
  EXPECT_EQ(Lines(csv.Out), 3U);
  EXPECT_EQ(csv.Out.substr(0, csv.Out.find('\r')), "id,time,user,machine,port,kind,firmware,serial,tag,operation,succeeded,outcome");
}

TEST_F(HistoryCommandTest, RestoreWritesTheRecordedDataSet)
{
  const std::string file = folder_.filePath(QStringLiteral("restored.dat")).toStdString();
  // Restores entry 2 from both sides: After has range end 250, Before keeps the default, and the
  // tag is the same on both.
  for (const bool before : {false, true}) {
    std::vector<std::string> args{"--restore", "2", "-o", file};
    if (before)
      args.push_back("--before");
    const HistoryRun run = History(args);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find(file), std::string::npos) << run.Out;
    TDeviceParams read = DefaultParams(DeviceKind::Universal);
    ASSERT_EQ(ReadDataSet(file, DeviceKind::Universal, read), DataSetStatus::Ok);
    EXPECT_EQ(read.MessStelle.text(), "TT 102");
    EXPECT_EQ(read.MbEnde, before ? DefaultParams(DeviceKind::Universal).MbEnde : 250.0F);
  }
}

TEST_F(HistoryCommandTest, ErrorsSayWhatIsWrongWithTheirStatus)
{
  const std::string file = folder_.filePath(QStringLiteral("x.dat")).toStdString();
  const struct {
    std::vector<std::string> Args;
    int Status;
    const char* Says;
  } cases[] = {
      {{"--restore", "99", "-o", file}, 1, "There is no entry with the number 99."},
      {{"--restore", "2"}, 2, "--restore needs -o FILE.dat"},
      {{"--restore", "two", "-o", file}, 2, "--restore takes an entry's number"},
      {{"--since", "13.12.2026"}, 2, "The date 13.12.2026 is not valid"},
      {{"--json", "--csv"}, 2, "exclude each other"},
      {{"--serial", "47x"}, 2, "digits of a serial number"},
      {{"--colour"}, 2, "does not take \"--colour\""},
      {{"--tag"}, 2, "needs a value"},
  };
  // Status 1 is for an entry that is not there or a database that cannot be opened, 2 for wrong or
  // missing options.
  for (const auto& c : cases) {
    const HistoryRun run = History(c.Args);
    EXPECT_EQ(run.Status, c.Status) << c.Says;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
  }
  // --db names a file inside a "folder" that is a regular file, so the database cannot be opened
  // and the error names the file.
  std::vector<std::string> args{"--db", folder_.filePath(QStringLiteral("a-file")).toStdString() + "/x.sqlite"};
  std::ofstream(folder_.filePath(QStringLiteral("a-file")).toStdString()) << "no folder";
  std::ostringstream out, err;
  EXPECT_EQ(cli::HistoryCommand(args, out, err), 1);
  EXPECT_NE(err.str().find("x.sqlite"), std::string::npos) << err.str();
}

} // namespace
} // namespace parmix
