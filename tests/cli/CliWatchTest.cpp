// parmix-cli watch against parmix-emulator on a pseudo-terminal: one line per poll, CSV rows, the
// lamps in words, Ctrl+C, and the end when the device stops answering.
#include "CliRunner.h"
#include "EmulatorThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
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

// parmix-cli as a terminal runs it, sent SIGINT (Ctrl+C) after the given time; the status is the
// tool's own (timeout --preserve-status).
CliResult RunCliInterrupted(const std::vector<std::string>& args, const char* afterSeconds)
{
  TempFolder folder;
  auto quoted = [](const std::string& s) {
    std::string q = "'";
    for (char c : s)
      q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string command = std::string("timeout --preserve-status -s INT ") + afterSeconds + " " + quoted(PARMIX_CLI);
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

TEST(CliWatch, CsvRowsAfterTheHeader)
{
  EmulatorThread device(Universal());
  const CliResult r = RunCli({"watch", "--port", device.slavePath(), "--count", "2", "--interval", "100", "--csv"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  const std::vector<std::string> lines = Lines(r.Out);
  ASSERT_EQ(lines.size(), 3U) << r.Out;
  EXPECT_EQ(lines[0], "time_s,value,unit,output,output_unit,status");
  EXPECT_NE(lines[1].find(",°C,"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(",mA,0x0000"), std::string::npos) << lines[1];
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
  const CliResult r = RunCliInterrupted({"watch", "--port", device.slavePath(), "--interval", "100"}, "1.5");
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
