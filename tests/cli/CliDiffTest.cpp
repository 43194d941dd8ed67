// parmix-cli diff, called as main calls it: two data sets, a data set against the emulated
// transmitter on a pseudo-terminal, and sides that cannot be read.
#include "DiffCommand.h"

#include "CommissioningStore.h"
#include "EmulatorThread.h"
#include "record/EntryConfiguration.h"
#include "dataset/DataSetFile.h"
#include "device/TransmitterRegisters.h"
#include "i18n/Localizer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace parmix;

namespace {

// The exit status and the full text the diff command wrote to each stream, kept so a test can
// check them after the call returns.
struct DiffResult {
  int Status;
  std::string Out, Err;
};

// Each test gets its own temporary directory for data sets and the commissioning database. The
// language is set to German before and after every test, so a test that switches to English does
// not affect the next one.
class CliDiffTest : public ::testing::Test {
protected:
  void SetUp() override { AppLocalizer().SetLanguage("de"); }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // Writes params as a data set of the given kind into the test directory and returns its path. If
  // the write fails, the test fails but the path is still returned, so later steps read a missing
  // or bad file rather than crashing.
  std::string DataSet(const std::string& name, const TDeviceParams& params, DeviceKind kind = DeviceKind::Universal)
  {
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    EXPECT_EQ(WriteDataSet(path, params, kind, nullptr), DataSetStatus::Ok);
    return path;
  }
  // Runs the diff command the way main does, pointing it at this test's own database. An empty
  // port means every operand is a file.
  DiffResult Diff(const std::vector<std::string>& operands, const std::string& port = {}, bool json = false,
                  const std::string& language = "de")
  {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::DiffCommand(operands, port, Database().toStdString(), json, language, out, err);
    return {status, out.str(), err.str()};
  }
  QString Database() const { return dir.filePath(QStringLiteral("record.sqlite")); }
  // The commissioning record's entries, newest first, with their configurations.
  std::vector<CommissioningEntry> Recorded() const
  {
    // Opens the same database file the diff command writes its records to.
    DatabaseLocation location;
    location.Path = Database();
    CommissioningStore store(location);
    std::string message;
    std::vector<CommissioningEntry> entries;
    // An entry that cannot be loaded in full is kept in its listed form, so the count still
    // matches the list. Any message from List or Load fails the test.
    if (const auto listed = store.List(&message))
      for (const CommissioningEntry& e : *listed)
        entries.push_back(store.Load(e.Id, &message).value_or(e));
    EXPECT_TRUE(message.empty()) << message;
    return entries;
  }

  QTemporaryDir dir;
};

TEST_F(CliDiffTest, TwoDataSets)
{
  TDeviceParams a = DefaultParams(DeviceKind::Universal);
  TDeviceParams b = a;
  b.MbEnde = 150.0F;
  b.Sensor = 1;
  const std::string fileA = DataSet("a.dat", a);
  const std::string fileB = DataSet("b.dat", b);

  // Comparing a file with itself gives status 0, yet the report still names the fields it leaves
  // out of the comparison.
  const DiffResult same = Diff({fileA, fileA});
  EXPECT_EQ(same.Status, 0) << same.Err;
  EXPECT_NE(same.Out.find("Keine Unterschiede."), std::string::npos) << same.Out;
  EXPECT_NE(same.Out.find("Nicht verglichen:"), std::string::npos) << same.Out;
  EXPECT_TRUE(Recorded().empty()); // no device, nothing for the commissioning record

  // Status 1 means the sides differ. Each differing field is printed as "name [field]: A | B" with
  // its unit.
  const DiffResult text = Diff({fileA, fileB});
  EXPECT_EQ(text.Status, 1) << text.Err;
  EXPECT_NE(text.Out.find("  Sensor [Sensor]: Pt 100 | Pt 1000\n"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("  Messbereichsende [MbEnde]: 100 °C | 150 °C\n"), std::string::npos) << text.Out;
  EXPECT_TRUE(text.Err.empty()) << text.Err;

  // The language is switched both globally and for the command, because the JSON texts such as
  // bText follow it.
  AppLocalizer().SetLanguage("en");
  const DiffResult json = Diff({fileA, fileB}, {}, true, "en");
  EXPECT_EQ(json.Status, 1);
  // The JSON names the fields left out, with a reason for each: "identity" for ones such as
  // SerialNo, and "dip".
  for (const char* member : {"\"format\": 1", "\"equal\": false", "\"field\": \"MbEnde\"", "\"a\": 100",
                             "\"b\": 150", "\"bText\": \"150 °C\"", "\"reason\": \"identity\"", "\"SerialNo\"",
                             "\"reason\": \"dip\""})
    EXPECT_NE(json.Out.find(member), std::string::npos) << member << "\n" << json.Out;
}

TEST_F(CliDiffTest, KindsThatDifferAreNamed)
{
  const std::string universal = DataSet("u.dat", DefaultParams(DeviceKind::Universal));
  const std::string pt = DataSet("p.dat", DefaultParams(DeviceKind::Pt), DeviceKind::Pt);
  const DiffResult result = Diff({universal, pt});
  EXPECT_EQ(result.Status, 1);
  EXPECT_NE(result.Out.find("Die Gerätearten sind verschieden: KV 73000 und KV 73200."), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("der KV 73200 hat diese Einstellungen nicht"), std::string::npos) << result.Out;
}

TEST_F(CliDiffTest, DataSetAgainstTheDevice)
{
  emulator::EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  emulator::EmulatorThread device(options);
  TDeviceParams file = DefaultParams(DeviceKind::Universal);
  // The file side shows 333 °C, and the test expects the device side to differ from it.
  file.MbEnde = 333.0F;
  const std::string path = DataSet("tank.dat", file);

  const DiffResult result = Diff({path}, device.slavePath());
  // With a single file and a port, the device read over the pseudo-terminal is the second side.
  EXPECT_EQ(result.Status, 1) << result.Err;
  EXPECT_NE(result.Out.find(" | "), std::string::npos) << result.Out;
  EXPECT_NE(result.Out.find("  Messbereichsende [MbEnde]: 333 °C | "), std::string::npos) << result.Out;
  // a new data set holds no serial number: the identity is left out and said so
  EXPECT_NE(result.Out.find("Kennung (Seriennummer"), std::string::npos) << result.Out;

  const DiffResult json = Diff({path}, device.slavePath(), true);
  EXPECT_NE(json.Out.find("\"source\": \"device\""), std::string::npos) << json.Out;
  EXPECT_NE(json.Out.find("\"port\": \"" + device.slavePath() + "\""), std::string::npos) << json.Out;

  // each compare with the device is kept in the record: the device as read against the file
  const std::vector<CommissioningEntry> entries = Recorded();
  // Two entries, one for each diff against the device above; the text diff and the JSON diff both
  // write one.
  ASSERT_EQ(entries.size(), 2U);
  // Entries are listed newest first, so back() is the text diff, and its stored Outcome must equal
  // what it printed.
  const CommissioningEntry& entry = entries.back();
  EXPECT_EQ(entry.Operation, RecordOperation::Compare);
  // Succeeded is false here because the two sides differed.
  EXPECT_FALSE(entry.Succeeded);
  EXPECT_EQ(entry.Port, device.slavePath());
  EXPECT_EQ(entry.Outcome, result.Out);
  EXPECT_EQ(ConfigurationOfImage(entry.After)->Params.MbEnde, 333.0F);
  EXPECT_FALSE(entry.Before.empty());
}

TEST_F(CliDiffTest, SidesThatCannotBeReadGiveStatusTwo)
{
  const std::string good = DataSet("good.dat", DefaultParams(DeviceKind::Universal));
  const std::string missing = dir.filePath(QStringLiteral("missing.dat")).toStdString();
  const std::string silentPort = dir.filePath(QStringLiteral("no-such-port")).toStdString();
  // Each case gives the operands, the port, and a piece of text the error stream must contain.
  struct Case {
    const char* name;
    std::vector<std::string> operands;
    std::string port;
    std::string told;
  };
  // "three sides" is two files plus a port; "one side only" is a single file with no port. Both
  // must report that two sides are needed.
  const std::vector<Case> cases{
      {"a file that does not exist", {good, missing}, {}, "missing.dat"},
      {"a port that does not exist", {good}, silentPort, "no-such-port"},
      {"one side only", {good}, {}, "zwei Seiten"},
      {"three sides", {good, good}, silentPort, "zwei Seiten"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DiffResult result = Diff(c.operands, c.port);
    // Status 2 covers both a side that cannot be read and a wrong number of sides, and nothing
    // goes to standard output.
    EXPECT_EQ(result.Status, 2);
    EXPECT_TRUE(result.Out.empty()) << result.Out;
    EXPECT_NE(result.Err.find(c.told), std::string::npos) << result.Err;
  }
}

} // namespace
