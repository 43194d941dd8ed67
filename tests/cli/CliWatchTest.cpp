// parmix-cli watch against parmix-emulator on a pseudo-terminal: one line per poll, CSV rows, the
// lamps in words, Ctrl+C and SIGTERM, a no-answer line per silent interval, a port that cannot be
// opened, and the end when the device stops answering.
#include "CliRunner.h"
#include "EmulatorThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include <sys/wait.h>

using namespace parmix;
using namespace parmix::emulator;

namespace {

EmulatorOptions Universal()
{
  EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  return options;
}

// parmix-cli as a terminal runs it, sent the signal (INT: Ctrl+C) after the given time and killed
// a second later if it still runs (status 137); the status is the tool's own (timeout
// --preserve-status).
CliResult RunCliSignalled(const std::vector<std::string>& args, const char* afterSeconds, const char* signal = "INT")
{
  TempFolder folder;
  auto quoted = [](const std::string& s) {
    std::string q = "'";
    for (char c : s)
      q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string command = std::string("timeout --preserve-status -k 1 -s ") + signal + " " + afterSeconds + " " + quoted(PARMIX_CLI);
  for (const std::string& a : args)
    command += " " + quoted(a);
  command += " >" + quoted(folder.File("out").string()) + " 2>" + quoted(folder.File("err").string());
  const int status = std::system(command.c_str());
  CliResult result;
  result.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto read = [](const std::filesystem::path& path) {
    const std::vector<unsigned char> bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
  };
  result.Out = read(folder.File("out"));
  result.Err = read(folder.File("err"));
  return result;
}

std::vector<std::string> Lines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

TEST(CliWatch, PrintsOneLinePerPoll)
{
  EmulatorThread device(Universal());
  const CliResult r = RunCli({"watch", "--port", device.slavePath(), "--count", "3", "--interval", "100", "--lang", "de"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  const std::vector<std::string> lines = Lines(r.Out);
  ASSERT_EQ(lines.size(), 3U) << r.Out;
  for (const std::string& line : lines) {
    EXPECT_NE(line.find(" °C  "), std::string::npos) << line;
    EXPECT_NE(line.find(" mA ("), std::string::npos) << line;
    EXPECT_NE(line.find("0x0000"), std::string::npos) << line;
  }
}

// CSV for a spreadsheet: a byte-order mark, the header, then rows with the ISO 8601 date and time
// beside the seconds; ';' and a decimal comma for German and French, ',' and a point for English,
// whichever --csv-dialect names.
TEST(CliWatch, CsvRowsAfterTheHeaderInTheLanguagesDialect)
{
  struct Case {
    std::vector<std::string> options;
    bool semicolon;
  };
  const Case cases[] = {
      {{"--lang", "en"}, false},
      {{"--lang", "de"}, true},
      {{"--lang=fr"}, true},
      {{"--lang", "de", "--csv-dialect", "comma"}, false},
      {{"--lang=en", "--csv-dialect=semicolon"}, true},
  };
  EmulatorThread device(Universal());
  for (const Case& c : cases) {
    std::vector<std::string> args{"watch", "--port", device.slavePath(), "--count", "2", "--interval", "100", "--csv"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    const std::vector<std::string> lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 3U) << r.Out;
    const std::string header = c.semicolon ? "date_time;time_s;value;unit;output;output_unit;status"
                                           : "date_time,time_s,value,unit,output,output_unit,status";
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF" + header);
    const std::regex row(c.semicolon
                             ? R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d;\d+,\d{3};-?\d+,\d{3};°C;\d+,\d{3};mA;0x0000)"
                             : R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d,\d+\.\d{3},-?\d+\.\d{3},°C,\d+\.\d{3},mA,0x0000)");
    for (std::size_t i = 1; i < lines.size(); ++i)
      EXPECT_TRUE(std::regex_match(lines[i], row)) << lines[i];
  }
}

TEST(CliWatch, LitLampsInTheUsersWords)
{
  EmulatorOptions options = Universal();
  options.conditions = {LiveCondition::SensorBreak};
  EmulatorThread device(options);
  const CliResult de = RunCli({"watch", "--port", device.slavePath(), "--count", "1", "--lang", "de"});
  ASSERT_EQ(de.ExitStatus, 0) << de.Err;
  EXPECT_NE(de.Out.find("[Sensorbruch erkannt]"), std::string::npos) << de.Out;
  EXPECT_NE(de.Out.find("(FEHLER)"), std::string::npos) << de.Out;
  const CliResult en = RunCli({"watch", "--port", device.slavePath(), "--count", "1", "--lang", "en"});
  EXPECT_NE(en.Out.find("(ERROR)"), std::string::npos) << en.Out;
}

TEST(CliWatch, CtrlCEndsCleanly)
{
  EmulatorThread device(Universal());
  const CliResult r = RunCliSignalled({"watch", "--port", device.slavePath(), "--interval", "100"}, "1.5");
  EXPECT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_FALSE(Lines(r.Out).empty());
  EXPECT_TRUE(r.Err.empty()) << r.Err;
}

TEST(CliWatch, EndsWithStatusOneWhenTheDeviceStopsAnswering)
{
  auto device = std::make_unique<EmulatorThread>(Universal());
  const std::string port = device->slavePath();
  auto watch = std::async(std::launch::async, [port] {
    return RunCli({"watch", "--port", port, "--interval", "100", "--give-up", "1500", "--lang", "en"});
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  device->stop(); // the device is silent from now on
  const CliResult r = watch.get();
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_FALSE(Lines(r.Out).empty());
  EXPECT_FALSE(r.Err.empty());
}

// Ctrl+C and SIGTERM end the watch within a second whatever it is doing: polling a device that
// answers, or waiting on one that never does.
TEST(CliWatch, SigintAndSigtermEndItWithStatusZeroWhileItPollsOrWaits)
{
  struct Case {
    const char* signal;
    bool silent;
  };
  for (const Case c : {Case{"INT", false}, Case{"TERM", false}, Case{"INT", true}, Case{"TERM", true}}) {
    EmulatorOptions options = Universal();
    if (c.silent)
      options.faults = {Fault::random(FaultKind::Silent, 1.0)};
    EmulatorThread device(options);
    const CliResult r = RunCliSignalled({"watch", "--port", device.slavePath(), "--interval", "100"}, "1.5", c.signal);
    EXPECT_EQ(r.ExitStatus, 0) << c.signal << (c.silent ? " silent" : "") << "\n" << r.Err;
    EXPECT_FALSE(Lines(r.Out).empty()) << c.signal;
  }
}

TEST(CliWatch, APortThatCannotBeOpenedEndsItWithStatusOneAndThePortsMessage)
{
  for (const bool csv : {false, true}) {
    std::vector<std::string> args{"watch", "--port", "/dev/parmix-no-such-port", "--lang", "en"};
    if (csv)
      args.push_back("--csv");
    const CliResult r = RunCliSignalled(args, "10", "KILL");
    EXPECT_EQ(r.ExitStatus, 1) << csv;
    EXPECT_NE(r.Err.find("The port /dev/parmix-no-such-port does not exist."), std::string::npos) << r.Err;
  }
}

// Once the device is silent, every interval gives a no-answer line (CSV: empty values and the
// status "no-answer") and never again the last values.
TEST(CliWatch, EachSilentIntervalGivesANoAnswerLineAndNeverTheLastValues)
{
  for (const bool csv : {false, true}) {
    auto device = std::make_unique<EmulatorThread>(Universal());
    const std::string port = device->slavePath();
    auto watch = std::async(std::launch::async, [port, csv] {
      std::vector<std::string> args{"watch", "--port", port, "--interval", "100", "--give-up", "1500", "--lang", "en"};
      if (csv)
        args.push_back("--csv");
      return RunCli(args);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    device->stop(); // the device is silent from now on
    const CliResult r = watch.get();
    EXPECT_EQ(r.ExitStatus, 1);
    const std::string noAnswer = csv ? ",,,,,no-answer" : "  no answer";
    const std::vector<std::string> lines = Lines(r.Out);
    std::size_t firstSilent = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const bool silentLine = lines[i].size() >= noAnswer.size() &&
                              lines[i].compare(lines[i].size() - noAnswer.size(), noAnswer.size(), noAnswer) == 0;
      if (silentLine && firstSilent == lines.size())
        firstSilent = i;
      if (firstSilent < i) {
        EXPECT_TRUE(silentLine) << "a value after the device fell silent: " << lines[i];
      }
    }
    EXPECT_GT(firstSilent, csv ? 1U : 0U) << r.Out; // values came first
    EXPECT_GE(lines.size() - firstSilent, 5U) << r.Out; // one line per 100 ms until the 1500 ms give-up
  }
}

// A sensor break or device fault: the device still sends a number, which is marked invalid (CSV:
// its field stays empty); a good value is not.
TEST(CliWatch, ASensorBreakOrDeviceFaultMarksTheMeasuredValueInvalid)
{
  struct Case {
    std::vector<LiveCondition> conditions;
    bool invalid;
  };
  const std::vector<Case> cases{{{}, false}, {{LiveCondition::SensorBreak}, true}, {{LiveCondition::DeviceFault}, true}};
  for (const Case& c : cases) {
    EmulatorOptions options = Universal();
    options.conditions = c.conditions;
    EmulatorThread device(options);
    const CliResult text = RunCli({"watch", "--port", device.slavePath(), "--count", "1", "--lang", "en"});
    ASSERT_EQ(text.ExitStatus, 0) << text.Err;
    EXPECT_EQ(text.Out.find(" (invalid)  ") != std::string::npos, c.invalid) << text.Out;
    const CliResult csv = RunCli({"watch", "--port", device.slavePath(), "--count", "1", "--csv", "--lang", "en"});
    ASSERT_EQ(csv.ExitStatus, 0) << csv.Err;
    const std::vector<std::string> rows = Lines(csv.Out);
    ASSERT_EQ(rows.size(), 2U) << csv.Out;
    std::vector<std::string> fields;
    std::istringstream row(rows[1]);
    for (std::string field; std::getline(row, field, ',');)
      fields.push_back(field);
    ASSERT_EQ(fields.size(), 7U) << rows[1];
    EXPECT_EQ(fields[2].empty(), c.invalid) << rows[1]; // date and time, seconds, then the value
  }
}

// The device misses the output read (registers 12-13) of the second poll and its resend and answers
// the second resend 1.9 s late, when the watch has given up on it and identifies the device again:
// the late answer has the identity's shape but must never be taken for it.
TEST(CliWatch, ALateAnswerIsNeverTakenForTheIdentity)
{
  // Requests 1-4 identify, 5-7 read the configuration, 8-10 poll; 13 reads 12-13 in the second poll.
  EmulatorOptions options = Universal();
  options.faults = {Fault::at(FaultKind::Silent, 13), Fault::at(FaultKind::Silent, 14), Fault::at(FaultKind::Delay, 15, 1900)};
  EmulatorThread device(options);
  const CliResult r = RunCli({"watch", "--port", device.slavePath(), "--count", "3", "--interval", "500", "--lang", "en"});
  EXPECT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_TRUE(r.Err.empty()) << r.Err;
  EXPECT_NE(r.Out.find("  no answer"), std::string::npos) << r.Out;
}

// The device refuses the identity read: the watch says so with the exception code.
TEST(CliWatch, AnExceptionToTheIdentityReadIsNamedWithItsCode)
{
  EmulatorOptions options = Universal();
  options.faults = {Fault::at(FaultKind::Exception, 1, 2)};
  EmulatorThread device(options);
  const CliResult r = RunCliSignalled({"watch", "--port", device.slavePath(), "--lang", "en"}, "10", "KILL");
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_NE(r.Err.find("The device refused the request with exception 2."), std::string::npos) << r.Err;
}

struct BadCase {
  std::vector<std::string> args;
  const char* message;
};

TEST(CliWatch, MalformedCommandLinesSayWhat)
{
  const BadCase cases[] = {
      {{"watch"}, "--port P is needed"},
      {{"watch", "--port", "/dev/null", "--interval", "20"}, "--interval needs a whole number of at least 100"},
      {{"watch", "--port", "/dev/null", "--count", "x"}, "--count needs"},
      {{"watch", "--port", "/dev/null", "--json"}, "unknown option --json for watch"},
  };
  for (const BadCase& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.ExitStatus, 2);
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
  }
}

} // namespace

// Lines that cannot be written (a full disk) end the watch with status 1 and the reason, once.
TEST(CliWatchOutput, OutputThatCannotBeWrittenEndsTheWatch)
{
  EmulatorThread device(Universal());
  for (const bool csv : {false, true}) {
    std::vector<std::string> args{"watch", "--port", device.slavePath(), "--interval", "100", "--lang", "en"};
    if (csv)
      args.push_back("--csv");
    const CliResult r = RunCli(args, WithOutputTo("/dev/full"));
    EXPECT_EQ(r.ExitStatus, 1) << csv;
    EXPECT_EQ(r.Err, "The output cannot be written: No space left on device\n") << csv;
  }
}
