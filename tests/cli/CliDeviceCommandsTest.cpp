#include "CliRunner.h"

#include "EmulatorThread.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ModbusMaster.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>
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

// "5150-5157, 5100-5105": the registers of blocks as the tool lists the ones a device confirmed.
std::string RegisterList(std::initializer_list<RegisterBlock> blocks)
{
  std::string list;
  for (const RegisterBlock& block : blocks) {
    list += (list.empty() ? "" : ", ") + std::to_string(block.first);
    if (block.count > 1)
      list += "-" + std::to_string(block.first + block.count - 1);
  }
  return list;
}

// A write-single-register request to the transmitter as the emulator logs it: " RX 44 06 13 89 FF FF".
std::string SingleWriteLogged(RegisterBlock reg, std::uint16_t value)
{
  char line[40];
  std::snprintf(line, sizeof line, " RX %02X %02X %02X %02X %02X %02X", 68, kWriteSingleRegister, reg.first >> 8,
                reg.first & 0xFF, value >> 8, value & 0xFF);
  return line;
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
  EXPECT_EQ(registers.value(kPcSettings.sensor.first), 1);
  EXPECT_EQ(registers.value(kPcSettings.connection.first), 2);
  EXPECT_EQ(registers.value(kPcSettings.output.first), 0x0109); // falling (high byte), output 9
  EXPECT_EQ(registers.value(kFinishWrite.first), kFinishWriteValue);
  const CliResult read = RunCli({"read", "--port", device.slavePath(), "--kind", "73000", "--json"});
  ASSERT_EQ(read.ExitStatus, 0) << read.Err;
  for (const char* expected : {"\"MessStelle\": \"TT 101\"", "\"MbAnfang\": -50,", "\"MbEnde\": 150,",
                               "\"OutEnde\": 12", "\"Kennlinie\": 1,"})
    EXPECT_NE(read.Out.find(expected), std::string::npos) << expected;
}

// A device that confirms a write but keeps its old range: the read-back after the write names the
// field, the device's value against the one sent, and the status says it failed; --no-verify
// skips the read-back and reports the confirmed write.
TEST(CliDevice, AWriteIsReadBackUnlessNoVerify)
{
  TempFolder folder;
  const std::string file = folder.File("set.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", file}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", file, "MbEnde=80"}).ExitStatus, 0);
  const struct {
    const char* name;
    std::vector<std::string> options;
    int status;
    std::uint64_t requests; // identity 4, write 6, read chain 10
  } cases[] = {
      {"verified", {}, 1, 20},
      {"not verified", {"--no-verify"}, 0, 10},
  };
  for (const auto& c : cases) {
    EmulatorThread device(Device(DeviceKind::Pt, {Fault::at(FaultKind::Unstored, 6)})); // the range block
    std::vector<std::string> args{"write", "--lang", "en", "--port", device.slavePath(), file};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliResult written = RunCli(args);
    EXPECT_EQ(written.ExitStatus, c.status) << c.name << ": " << written.Err;
    EXPECT_EQ(device.requestCount(), c.requests) << c.name;
    if (c.status == 1) {
      EXPECT_NE(written.Err.find("The device confirmed every write but gives back other values:"), std::string::npos)
          << written.Err;
      EXPECT_NE(written.Err.find("MbEnde: device 100, sent 80"), std::string::npos) << written.Err;
      EXPECT_EQ(written.Err.find("part"), std::string::npos) << written.Err;
    }
  }
  EmulatorThread good(Device(DeviceKind::Pt));
  const CliResult written = RunCli({"write", "--lang", "en", "--port", good.slavePath(), file});
  EXPECT_EQ(written.ExitStatus, 0) << written.Err;
  EXPECT_NE(written.Out.find("Read back: every value written matches."), std::string::npos) << written.Out;
}

// Each write that reached the device is kept in the commissioning record with its outcome: here one
// the device did not keep, then a good one; history lists them newest first.
TEST(CliDevice, EachWriteIsKeptInTheCommissioningRecord)
{
  TempFolder folder;
  const std::string file = folder.File("set.dat").string();
  const std::string db = folder.File("record.sqlite").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", file}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", file, "MbEnde=80", "MessStelle=TT 7"}).ExitStatus, 0);
  {
    EmulatorThread device(Device(DeviceKind::Pt, {Fault::at(FaultKind::Unstored, 6)}));
    EXPECT_EQ(RunCli({"write", "--port", device.slavePath(), file, "--db", db}).ExitStatus, 1);
  }
  {
    EmulatorThread device(Device(DeviceKind::Pt));
    EXPECT_EQ(RunCli({"write", "--port", device.slavePath(), file, "--db", db}).ExitStatus, 0);
  }
  const CliResult history = RunCli({"history", "--db", db, "--json", "--lang", "en"});
  ASSERT_EQ(history.ExitStatus, 0) << history.Err;
  const std::size_t good = history.Out.find("\"succeeded\": true, \"outcome\": \"Read back: every value written matches.\"");
  const std::size_t failed = history.Out.find("\"succeeded\": false");
  ASSERT_NE(good, std::string::npos) << history.Out;
  ASSERT_NE(failed, std::string::npos) << history.Out;
  EXPECT_LT(good, failed) << "newest first";
  EXPECT_NE(history.Out.find("MbEnde: device 100, sent 80", failed), std::string::npos) << history.Out;
  EXPECT_NE(history.Out.find("\"tag\": \"TT 7\""), std::string::npos) << history.Out;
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

  EmulatorOptions foreign = Device(DeviceKind::Pt);
  foreign.type4 = true;
  EmulatorThread foreignDevice(foreign);
  r = RunCli({"read", "--port", foreignDevice.slavePath(), "--kind", "73200", "-o", file, "--lang", "en"});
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
  const CliResult r = RunCli({"write", "--port", device.slavePath(), file, "--lang", "en"});
  EXPECT_EQ(r.ExitStatus, 3) << r.Err;
  EXPECT_NE(r.Err.find("The DIP switches are not set to PC mode"), std::string::npos) << r.Err; // in the chosen language
  EXPECT_NE(r.Err.find("Only the tag was written: the device works on its DIP switches."), std::string::npos) << r.Err;
  EXPECT_EQ(r.Out, "");
  const RegisterMap registers = device.registers();
  EXPECT_EQ(registers.value(kTag.first), ('T' << 8) | 'A');
  EXPECT_FALSE(registers.written(kPcSettings.rangeEnd.first)); // the range was not written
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
    else // the refusal, or silence named with the port and the line settings
      EXPECT_EQ(r.Err.rfind(c.faults.front().kind == FaultKind::Exception
                                ? std::string("Das Gerät hat die Anfrage mit der Ausnahme 4 abgelehnt.\n")
                                : "Keine Antwort vom Gerät an " + device.slavePath() + " (Adresse 68, 9600 Baud, 8E2).\n",
                            0),
                0U)
          << c.name << ": " << r.Err;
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
// and the chain, and the identification mark (5001 := 0xFFFF) goes out once; a write likewise, its
// eight requests followed by the read chain that verifies them.
TEST(CliDevice, EachCommandReadsTheIdentityOnce)
{
  const struct { const char* command; std::uint64_t requests; } cases[] = {{"read", 4 + 11}, {"write", 4 + 8 + 11}};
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
      if (line.find(SingleWriteLogged(kIdentifyMark, kIdentifyMarkValue)) != std::string::npos)
        ++identityWrites;
    EXPECT_EQ(identityWrites, 1) << verb;
  }
}

// A device of another of the program's kinds is named, for a write against the file's kind and for
// a read against --kind, in the user's language; nothing is written or saved.
TEST(CliDevice, KindMismatchNamesBothKinds)
{
  TempFolder folder;
  const std::string ptFile = folder.File("pt.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", ptFile}).ExitStatus, 0);
  const std::string saved = folder.File("saved.dat").string();
  const struct { DeviceKind device; std::vector<std::string> args; std::string err; } cases[] = {
      {DeviceKind::Universal, {"write", ptFile, "--lang", "en"}, "The device is a KV 73000, the file is for a KV 73200.\n"},
      {DeviceKind::Universal, {"write", ptFile, "--lang", "de"}, "Das Gerät ist ein KV 73000, die Datei ist für ein KV 73200.\n"},
      {DeviceKind::Pt, {"read", "--kind", "73800", "-o", saved, "--lang", "en"}, "The device is a KV 73200, not a KV 73800 (--kind).\n"},
      {DeviceKind::Thermocouple, {"read", "--kind", "73000", "-o", saved, "--lang", "fr"}, "L'appareil est un KV 73800, pas un KV 73000 (--kind).\n"},
  };
  for (const auto& c : cases) {
    EmulatorThread device(Device(c.device));
    std::vector<std::string> args = c.args;
    args.insert(args.begin() + 1, {"--port", device.slavePath()});
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.ExitStatus, 1) << c.err;
    EXPECT_EQ(r.Err, c.err);
    EXPECT_FALSE(device.registers().written(kTag.first)) << c.err;
    EXPECT_FALSE(std::filesystem::exists(saved)) << c.err;
  }
}

// A write the device stops part-way names the registers it confirmed, in order, and says that the
// device may now hold part of the new settings.
TEST(CliDevice, PartialWriteListsTheConfirmedRegisters)
{
  // The write chain of a KV 73000 from firmware 0x200: the tag, the input block (sensor to range end),
  // the cold junction's and line's values, the output with its range, the error behaviour, the
  // characteristic, then the time stamp.
  // A write refused at its first request wrote nothing: no part of it to name.
  const struct { const char* name; std::vector<Fault> faults; std::string confirmed; } cases[] = {
      {"tag refused", {Fault::at(FaultKind::Exception, 5, 4)}, ""},
      {"range refused", {Fault::at(FaultKind::Exception, 6, 4)}, RegisterList({kTag})},
      {"output refused", {Fault::at(FaultKind::Exception, 8, 4)},
       RegisterList({kTag, kPcSettings.range, kPcSettings.coldJunction})},
      {"silent from the time stamp on",
       {Fault::at(FaultKind::Silent, 11), Fault::at(FaultKind::Silent, 12), Fault::at(FaultKind::Silent, 13)},
       RegisterList({kTag, kPcSettings.range, kPcSettings.coldJunction, kOutputWithRange, kPcSettings.errorMode,
                     kCharacteristic})},
  };
  TempFolder folder;
  const std::string file = folder.File("uni.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73000", "-o", file}).ExitStatus, 0);
  for (const auto& c : cases) {
    EmulatorThread device(Device(DeviceKind::Universal, c.faults));
    const CliResult r = RunCli({"write", "--port", device.slavePath(), file, "--lang", "en"});
    EXPECT_EQ(r.ExitStatus, 1) << c.name;
    if (c.confirmed.empty()) {
      EXPECT_EQ(r.Err.find("The device may now hold only part of the new settings."), std::string::npos) << r.Err;
      EXPECT_NE(r.Err.find("The device refused the write before anything was written; its settings are unchanged."),
                std::string::npos)
          << r.Err;
      continue;
    }
    EXPECT_NE(r.Err.find("Registers the device confirmed: " + c.confirmed + "\n"), std::string::npos)
        << c.name << ": " << r.Err;
    EXPECT_NE(r.Err.find("The device may now hold only part of the new settings."), std::string::npos) << c.name;
  }
}

// An exception to the PC-mode read leaves the mode unconfirmed: the write goes on as for PC settings
// and the tool says that the mode is not confirmed; detect says it too.
TEST(CliDevice, RefusedModeReadIsNotConfirmed)
{
  TempFolder folder;
  const std::string file = folder.File("uni.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73000", "-o", file}).ExitStatus, 0);
  const std::string note = "The device refused the read of its mode (register 22): whether it works on the PC "
                           "settings or on its DIP switches is not confirmed.\n";
  {
    EmulatorThread device(Device(DeviceKind::Universal, {Fault::at(FaultKind::Exception, 4, 2)}));
    const CliResult r = RunCli({"write", "--port", device.slavePath(), file, "--lang", "en"});
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_EQ(r.Err, note);
    EXPECT_EQ(r.Out, "Written.\nRead back: every value written matches.\n");
    EXPECT_TRUE(device.registers().written(kPcSettings.rangeEnd.first));
  }
  {
    EmulatorThread device(Device(DeviceKind::Universal, {Fault::at(FaultKind::Exception, 4, 2)}));
    const CliResult r = RunCli({"detect", "--port", device.slavePath(), "--json", "--lang", "en"});
    EXPECT_EQ(r.ExitStatus, 0) << r.Err;
    EXPECT_NE(r.Out.find("\"DevicePcModeConfirmed\": false"), std::string::npos) << r.Out;
    EXPECT_EQ(r.Err, note);
  }
  EmulatorThread device(Device(DeviceKind::Universal));
  const CliResult r = RunCli({"detect", "--port", device.slavePath(), "--json"});
  EXPECT_NE(r.Out.find("\"DevicePcModeConfirmed\": true"), std::string::npos) << r.Out;
  EXPECT_EQ(r.Err, "");
}

// A device on its DIP switches: read shows the switches' block (range end 150 there, 100 in the PC
// block), says so, and -o saves the PC block and says which.
TEST(CliDevice, ReadOnDipSwitchesShowsTheDipBlock)
{
  EmulatorOptions options = Device(DeviceKind::Pt);
  options.pcMode = false;
  EmulatorThread device(options);
  device.setRegister(kDipSettings.rangeEnd.first, 0x4316); // DipMbEnde 150.0 (single, high word first)
  device.setRegister(kDipSettings.rangeEnd.first + 1, 0x0000);
  const std::string dipNote = "The device works on its DIP switches; shown are the settings of the DIP switches.\n";

  CliResult r = RunCli({"read", "--port", device.slavePath(), "--lang", "en", "--json"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_EQ(r.Err, dipNote);
  EXPECT_NE(r.Out.find("\"PcMode\": 0"), std::string::npos);
  r = RunCli({"read", "--port", device.slavePath(), "--lang", "en"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_NE(r.Out.find("150"), std::string::npos) << r.Out;

  TempFolder folder;
  const std::string file = folder.File("pt.dat").string();
  r = RunCli({"read", "--port", device.slavePath(), "-o", file, "--lang", "en"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_EQ(r.Err, dipNote + "-o saves the device's PC settings, not those of the DIP switches.\n");
  EXPECT_EQ(r.Out, "Saved: " + file + " (KV 73200)\n");
  const CliResult shown = RunCli({"show", file, "--json"});
  EXPECT_NE(shown.Out.find("\"MbEnde\": 100"), std::string::npos) << shown.Out;
}

TEST(CliDevice, ReadSavesOrNamesThePathAndReason)
{
  EmulatorThread device(Device(DeviceKind::Universal));
  TempFolder folder;
  const std::string saved = folder.File("device.dat").string();
  CliResult r = RunCli({"read", "--port", device.slavePath(), "-o", saved, "--lang", "de"});
  ASSERT_EQ(r.ExitStatus, 0) << r.Err;
  EXPECT_EQ(r.Out, "Gespeichert: " + saved + " (KV 73000)\n");

  const std::string unreachable = folder.File("no-such-folder/device.dat").string();
  r = RunCli({"read", "--port", device.slavePath(), "-o", unreachable, "--lang", "en"});
  EXPECT_EQ(r.ExitStatus, 1);
  EXPECT_NE(r.Err.find(unreachable + ": "), std::string::npos) << r.Err;
  EXPECT_GT(r.Err.size(), r.Err.find(unreachable + ": ") + unreachable.size() + 3) << "a reason follows";
}

// The settings check refuses the write before anything is sent, in the user's language.
TEST(CliDevice, RefusedSettingsFollowTheLanguage)
{
  TempFolder folder;
  const std::string file = folder.File("pt.dat").string();
  ASSERT_EQ(RunCli({"new", "--kind", "73200", "-o", file}).ExitStatus, 0);
  ASSERT_EQ(RunCli({"set", file, "Ausgang=4", "--force"}).ExitStatus, 0);
  const struct { const char* lang; const char* text; } cases[] = {
      {"de", "Es wurde nichts geschrieben (--force schreibt diese Werte trotzdem).\n"},
      {"en", "Nothing was written (--force writes these values anyway).\n"},
      {"fr", "Rien n'a été écrit (--force écrit ces valeurs quand même).\n"},
  };
  for (const auto& c : cases) {
    EmulatorThread device(Device(DeviceKind::Pt));
    const CliResult r = RunCli({"write", "--port", device.slavePath(), file, "--lang", c.lang});
    EXPECT_EQ(r.ExitStatus, 1) << c.lang;
    EXPECT_TRUE(r.Err.ends_with(c.text)) << r.Err;
    EXPECT_FALSE(device.registers().written(kTag.first)) << c.lang;
  }
}

// A port name without a folder is a file in the current folder, never one under /dev.
TEST(CliDevice, BarePortNameIsInTheCurrentFolder)
{
  EmulatorThread device(Device(DeviceKind::Universal));
  TempFolder folder;
  std::filesystem::create_symlink(device.slavePath(), folder.File("ttyKV"));
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.File(""));
  const CliResult found = RunCli({"detect", "--port", "ttyKV"});
  const CliResult missing = RunCli({"detect", "--port", "tty"}); // /dev/tty exists
  std::filesystem::current_path(before);
  EXPECT_EQ(found.ExitStatus, 0) << found.Err;
  EXPECT_NE(found.Out.find("73000"), std::string::npos);
  EXPECT_EQ(missing.ExitStatus, 1);
  EXPECT_EQ(missing.Err.find("/dev/tty"), std::string::npos) << missing.Err;
}

// One JSON shape for a data set: the device's read and the file it saved differ only in the
// "device" member (its identity and the fields no file holds); detect says the kind, firmware and
// mode in words, its JSON keeps the numbers beside the texts. Nothing on stderr, also without
// XDG_RUNTIME_DIR (cron, sudo).
TEST(CliDevice, ReadAndShowShareOneJsonShape)
{
  for (const DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    EmulatorThread device(Device(kind));
    TempFolder folder;
    const std::string file = folder.File("read.dat").string();
    const CliIo quiet = WithEnv("env -u XDG_RUNTIME_DIR");
    const CliResult read = RunCli({"read", "--port", device.slavePath(), "-o", file, "--json", "--lang=en"}, quiet);
    ASSERT_EQ(read.ExitStatus, 0) << read.Err;
    const CliResult shown = RunCli({"show", file, "--json", "--lang=en"}, quiet);
    ASSERT_EQ(shown.ExitStatus, 0) << shown.Err;
    EXPECT_EQ(shown.Err, "");
    const std::size_t device_ = read.Out.find(",\n  \"device\": {\n");
    ASSERT_NE(device_, std::string::npos) << read.Out;
    EXPECT_EQ(read.Out.substr(0, device_) + "\n}\n", shown.Out);
    for (const char* part : {"\"DeviceType\": 2", "\"KindText\": \"KV ", "\"DevicePcModeText\": \"PC settings\"", "\"PcMode\": 1",
                             "\"DipSensorText\": "})
      EXPECT_NE(read.Out.find(part, device_), std::string::npos) << part;
    EXPECT_TRUE(read.Out.starts_with("{\n  \"format\": 1,\n")) << read.Out;

    const CliResult detected = RunCli({"detect", "--port", device.slavePath(), "--lang", "en"}, quiet);
    ASSERT_EQ(detected.ExitStatus, 0) << detected.Err;
    EXPECT_EQ(detected.Err, "");
    EXPECT_NE(detected.Out.find("Kind:            KV " + std::string(TypeNumberOf(kind))), std::string::npos) << detected.Out;
    EXPECT_NE(detected.Out.find("Mode:            PC settings"), std::string::npos) << detected.Out;
    EXPECT_EQ(detected.Out.find("DeviceType:"), std::string::npos) << detected.Out;
    const CliResult json = RunCli({"detect", "--port", device.slavePath(), "--json", "--lang", "de"}, quiet);
    EXPECT_NE(json.Out.find("\"DevicePcMode\": 1,\n  \"DevicePcModeText\": \"PC-Einstellungen\""), std::string::npos) << json.Out;
  }
}

// read -o - writes the data set to standard output, as a file holds it; show - reads it back.
TEST(CliDevice, ReadToStandardOutputIsTheFilesBytes)
{
  EmulatorThread device(Device(DeviceKind::Pt));
  TempFolder folder;
  const std::string file = folder.File("read.dat").string();
  ASSERT_EQ(RunCli({"read", "--port", device.slavePath(), "-o", file}).ExitStatus, 0);
  const CliResult piped = RunCli({"read", "--port", device.slavePath(), "-o", "-"});
  ASSERT_EQ(piped.ExitStatus, 0) << piped.Err;
  const std::vector<unsigned char> bytes = FileBytes(file);
  EXPECT_EQ(piped.Out, std::string(bytes.begin(), bytes.end()));
  const CliResult both = RunCli({"read", "--port", device.slavePath(), "-o", "-", "--json"});
  EXPECT_EQ(both.ExitStatus, 2);
  const CliResult written = RunCli({"write", "--port", device.slavePath(), "-", "--lang", "en"}, WithInput(piped.Out));
  EXPECT_EQ(written.ExitStatus, 0) << written.Err;
}
