#include "CliRunner.h"

#include "EmulatorThread.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace parmix;
using namespace parmix::emulator;

namespace {

EmulatorOptions Device(DeviceKind kind, std::vector<Fault> faults = {})
{
  EmulatorOptions options;
  options.kind = kind;
  options.faults = std::move(faults);
  return options;
}

} // namespace

TEST(CliDevice, DetectAndReadEachKind)
{
  const struct { DeviceKind kind; const char* number; const char* variant; } cases[] = {
      {DeviceKind::Universal, "73000", "\"DeviceVariant\": 0,"},
      {DeviceKind::Pt, "73200", "\"DeviceVariant\": 2,"},
      {DeviceKind::Thermocouple, "73800", "\"DeviceVariant\": 8,"},
  };
  for (const auto& c : cases) {
    EmulatorThread device(Device(c.kind));
    const CliResult detected = RunCli({"detect", "--port", device.slavePath(), "--json"});
    ASSERT_EQ(detected.ExitStatus, 0) << detected.Err;
    EXPECT_NE(detected.Out.find(c.variant), std::string::npos) << detected.Out;
    EXPECT_NE(detected.Out.find(std::string("\"kind\": \"") + c.number), std::string::npos);

    TempFolder folder;
    const std::string file = folder.File("read.dat").string();
    const CliResult read = RunCli({"read", "--port", device.slavePath(), "--kind", "auto", "-o", file, "--json"});
    ASSERT_EQ(read.ExitStatus, 0) << read.Err;
    EXPECT_NE(read.Out.find("\"PcMode\": 1"), std::string::npos);
    EXPECT_NE(read.Out.find("\"SerialNo\": 100001"), std::string::npos) << read.Out;
    const CliResult shown = RunCli({"show", file, "--json"});
    EXPECT_NE(shown.Out.find(std::string("\"kind\": \"") + c.number), std::string::npos);
  }
}

TEST(CliDevice, WriteReachesTheRegistersAndReadsBack)
{
  EmulatorThread device(Device(DeviceKind::Universal));
  TempFolder folder;
  const std::string file = folder.File("set.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73000", "-o", file}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", file, "MessStelle=TT 101", "Sensor=1", "Anschluss=2", "MbAnfang=-50", "MbEnde=150",
                    "Ausgang=9", "OutAnfang=4", "OutEnde=12", "Kennlinie=1"})
                .ExitStatus,
            0);
  const CliResult written = RunCli({"write", "--port", device.slavePath(), file});
  ASSERT_EQ(written.ExitStatus, 0) << written.Err;
  const RegisterMap registers = device.registers();
  EXPECT_EQ(registers.value(5100), 1);
  EXPECT_EQ(registers.value(5101), 2);
  EXPECT_EQ(registers.value(5200), 0x0109);
  EXPECT_EQ(registers.value(8212), 0x0043);
  const CliResult read = RunCli({"read", "--port", device.slavePath(), "--kind", "73000", "--json"});
  ASSERT_EQ(read.ExitStatus, 0) << read.Err;
  for (const char* expected : {"\"MessStelle\": \"TT 101\"", "\"MbAnfang\": -50,", "\"MbEnde\": 150,",
                               "\"OutEnde\": 12", "\"Kennlinie\": 1,"})
    EXPECT_NE(read.Out.find(expected), std::string::npos) << expected;
}

TEST(CliDevice, RefusedDevicesGiveTheTransferWindowsText)
{
  EmulatorOptions special = Device(DeviceKind::Pt);
  special.special = true;
  EmulatorThread specialDevice(special);
  TempFolder folder;
  const std::string file = folder.File("x.dat").string();
  CliResult r = RunCli({"read", "--port", specialDevice.slavePath(), "--kind", "73200", "-o", file, "--lang", "de"});
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_EQ(r.Err, "Kundenspezifische Sondergeräte werden leider von Parmix nicht unterstützt\n");
  EXPECT_FALSE(std::filesystem::exists(file));

  EmulatorThread pt(Device(DeviceKind::Pt));
  r = RunCli({"read", "--port", pt.slavePath(), "--kind", "73800", "-o", file, "--lang", "en"});
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_EQ(r.Err, "Unknown device!\nPlease check for program updates.\n");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CliDevice, DipModeWritesTheTagOnly)
{
  EmulatorOptions options = Device(DeviceKind::Pt);
  options.pcMode = false;
  EmulatorThread device(options);
  TempFolder folder;
  const std::string file = folder.File("pt.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", file}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", file, "MessStelle=TAG", "MbEnde=150"}).ExitStatus, 0);
  const CliResult r = RunCli({"write", "--port", device.slavePath(), file});
  EXPECT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_NE(r.Err.find("Die DIP-Schalter sind nicht auf PC-Modus"), std::string::npos);
  const RegisterMap registers = device.registers();
  EXPECT_EQ(registers.value(5150), ('T' << 8) | 'A');
  EXPECT_FALSE(registers.written(5104)); // the range was not written
}

// Faults on the line end in a successful retry or a clear failure, never in a wrong record.
TEST(CliDevice, LineFaultsEndInRetryOrClearFailure)
{
  const struct { const char* name; std::vector<Fault> faults; bool succeeds; } cases[] = {
      {"one silent answer", {Fault::at(FaultKind::Silent, 6)}, true},
      {"bad CRC", {Fault::at(FaultKind::BadCrc, 7)}, true},
      {"answer split by 40 ms", {Fault::at(FaultKind::Split, 8, 40)}, true},
      {"garbage before", {Fault::at(FaultKind::GarbageBefore, 9)}, true},
      {"garbage after", {Fault::at(FaultKind::GarbageAfter, 9)}, true},
      {"late answer within the timeout", {Fault::at(FaultKind::Delay, 10, 600)}, true},
      {"three silent answers",
       {Fault::at(FaultKind::Silent, 8), Fault::at(FaultKind::Silent, 9), Fault::at(FaultKind::Silent, 10)}, false},
      {"exception", {Fault::at(FaultKind::Exception, 8, 4)}, false},
      {"silent detection", {Fault::at(FaultKind::Silent, 1), Fault::at(FaultKind::Silent, 2), Fault::at(FaultKind::Silent, 3)}, false},
  };
  for (const auto& c : cases) {
    EmulatorThread device(Device(DeviceKind::Universal, c.faults));
    TempFolder folder;
    const std::string file = folder.File("read.dat").string();
    const CliResult r = RunCli({"read", "--port", device.slavePath(), "--kind", "73000", "-o", file, "--lang", "de", "--json"});
    EXPECT_EQ(r.ExitStatus, c.succeeds ? 0 : 1) << c.name << ": " << r.Err;
    EXPECT_EQ(std::filesystem::exists(file), c.succeeds) << c.name;
    if (c.succeeds)
      EXPECT_NE(r.Out.find("\"MessStelle\": \"DEMO\""), std::string::npos) << c.name << r.Out;
    else
      EXPECT_EQ(r.Err, "Kommunikationsfehler!\n") << c.name;
  }
}

TEST(CliDevice, MissingPortIsAClearFailure)
{
  const CliResult r = RunCli({"detect", "--port", "/dev/parmix-no-such-port"});
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_NE(r.Err.find("/dev/parmix-no-such-port"), std::string::npos) << r.Err;
}

// The USB adapter pulled mid-transfer: the emulator process ends while the read waits for an answer.
TEST(CliDevice, PortVanishingMidTransferIsAClearFailure)
{
  TempFolder folder;
  const std::string link = folder.File("ttyEMU").string();
  const pid_t emulator = fork();
  if (emulator == 0) {
    std::freopen("/dev/null", "w", stdout); // the emulator names its pseudo-terminal there
    execl(PARMIX_EMULATOR, PARMIX_EMULATOR, "--link", link.c_str(), "--fault", "delay=3000@7", static_cast<char*>(nullptr));
    _exit(127);
  }
  for (int i = 0; i < 100 && !std::filesystem::exists(link); ++i)
    usleep(20000);
  std::thread pull([emulator] {
    usleep(800000);
    kill(emulator, SIGKILL);
  });
  const std::string file = folder.File("read.dat").string();
  const CliResult r = RunCli({"read", "--port", link, "--kind", "73000", "-o", file});
  pull.join();
  waitpid(emulator, nullptr, 0);
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_FALSE(r.Err.empty());
  EXPECT_FALSE(std::filesystem::exists(file));
}

// One identity read per command: a whole read of the attached kind takes the four identity requests
// and the chain, and 5001 := 0xFFFF goes out once; a write likewise.
TEST(CliDevice, EachCommandReadsTheIdentityOnce)
{
  const struct { const char* command; std::uint64_t requests; } cases[] = {{"read", 4 + 11}, {"write", 4 + 8}};
  TempFolder folder;
  const std::string file = folder.File("once.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73000", "-o", file}).ExitStatus, 0);
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    EmulatorOptions options = Device(DeviceKind::Universal);
    options.logSink = [&lines](const std::string& line) { lines.push_back(line); };
    EmulatorThread device(options);
    const std::string verb = c.command;
    const CliResult result = verb == "read" ? RunCli({"read", "--port", device.slavePath(), "--kind", "auto"})
                                            : RunCli({"write", "--port", device.slavePath(), file});
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_EQ(device.requestCount(), c.requests) << verb;
    int identityWrites = 0;
    for (const std::string& line : lines)
      if (line.find(" RX 44 06 13 89 FF FF") != std::string::npos)
        ++identityWrites;
    EXPECT_EQ(identityWrites, 1) << verb;
  }
}
