// --trace and --trace-file of the commands that talk to a device, against the emulated transmitter
// on a pseudo-terminal: one line per frame sent and received, each timed from the first, the
// answer the emulator corrupts marked and followed by the resend of the same request.
#include "CliRunner.h"

#include "EmulatorThread.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace parmix;
using namespace parmix::emulator;

namespace {

EmulatorOptions Universal(std::vector<Fault> faults = {})
{
  EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  options.faults = std::move(faults);
  return options;
}

// The lines of a trace (every one that looks like one: "  0.012 TX step   1 44 03 ...").
std::vector<std::string> TraceLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.size() > 14 && line[6] == '.' && line.compare(10, 6, " TX st") * line.compare(10, 6, " RX st") *
                                                    line.compare(10, 6, " -- st") == 0)
      lines.push_back(line);
  return lines;
}

std::string WithoutTime(const std::string& line) { return line.substr(10); }

std::string ReadText(const std::filesystem::path& path)
{
  const std::vector<unsigned char> bytes = FileBytes(path);
  return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(CliTrace, ARead_TracesEveryFrameWithTheCorruptedAnswerMarkedToStderrAndIntoTheFile)
{
  EmulatorThread device(Universal({Fault::at(FaultKind::BadCrc, 2), Fault::at(FaultKind::BadCrc, 12)}));
  TempFolder folder;
  const auto traceFile = folder.File("trace.txt");
  const CliResult r = RunCli({"read", "--port", device.slavePath(), "--kind", "73000", "--json", "--trace", "--trace-file",
                              traceFile.string()});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_NE(r.Out.find("\"MessStelle\": \"DEMO\""), std::string::npos); // stdout stays the record alone

  const std::vector<std::string> lines = TraceLines(r.Err);
  ASSERT_FALSE(lines.empty()) << r.Err;
  EXPECT_EQ(lines.front().substr(0, 19), "     0.000 TX step ");
  // The identity read goes out first; every request is answered, two of them after a resend.
  EXPECT_EQ(lines.front().substr(22), " 44 03 0B B8 00 02 48 9F");
  int sent = 0;
  int received = 0;
  std::vector<std::size_t> corrupted;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    sent += lines[i].compare(10, 3, " TX") == 0;
    received += lines[i].compare(10, 3, " RX") == 0;
    if (lines[i].ends_with(" [!CRC]"))
      corrupted.push_back(i);
  }
  EXPECT_EQ(static_cast<std::uint64_t>(sent), device.requestCount());
  EXPECT_EQ(received, sent);
  ASSERT_EQ(corrupted.size(), 2U) << r.Err;
  for (const std::size_t at : corrupted) {
    ASSERT_LT(at + 1, lines.size());
    EXPECT_EQ(WithoutTime(lines[at + 1]), WithoutTime(lines[at - 1]) + " [resend]"); // the same request again
  }
  // Times count on and never go back.
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_LE(std::stod(lines[i - 1].substr(0, 10)), std::stod(lines[i].substr(0, 10))) << lines[i];

  // The file holds the same lines, and nothing else.
  const std::string file = ReadText(traceFile);
  std::string expected;
  for (const std::string& line : lines)
    expected += line + "\n";
  EXPECT_EQ(file, expected);
}

TEST(CliTrace, EveryCommandThatTalksToADeviceTraces)
{
  TempFolder folder;
  const std::string dataSet = folder.File("tank.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73000", "-o", dataSet}).ExitStatus, 0);
  const std::vector<std::vector<std::string>> commands{
      {"detect"}, {"read", "--kind", "auto"}, {"write", dataSet}, {"watch", "--count", "1", "--interval", "100"}};
  for (const std::vector<std::string>& command : commands) {
    EmulatorThread device(Universal());
    const auto traceFile = folder.File(command.front() + ".txt");
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--port", device.slavePath(), "--trace-file", traceFile.string()});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.ExitStatus, 0) << command.front() << ": " << r.Err;
    EXPECT_TRUE(TraceLines(r.Err).empty()) << command.front() << ": only the file gets the trace";
    const std::vector<std::string> lines = TraceLines(ReadText(traceFile));
    ASSERT_FALSE(lines.empty()) << command.front();
    EXPECT_EQ(lines.front().substr(0, 19), "     0.000 TX step ") << command.front();
    EXPECT_EQ(lines.size(), 2 * device.requestCount()) << command.front();
  }
}

TEST(CliTrace, ATraceFileThatCannotBeWrittenStopsBeforeAnythingIsSent)
{
  EmulatorThread device(Universal());
  TempFolder folder;
  const std::string file = folder.File("missing-folder/trace.txt").string();
  for (const char* command : {"detect", "read", "watch"}) {
    const CliResult r = RunCli({command, "--port", device.slavePath(), "--trace-file", file, "--lang", "en"});
    EXPECT_EQ(r.ExitStatus, 2) << command;
    EXPECT_EQ(r.Err.rfind("The file " + file + " cannot be written.", 0), 0U) << command << ": " << r.Err;
    EXPECT_NE(r.Err.find("No such file or directory"), std::string::npos) << r.Err;
  }
  EXPECT_EQ(device.requestCount(), 0U);
}
