// The emulator on its pseudo-terminal, driven like a master drives a transmitter.
#include "DataSetBytes.h"
#include "EmulatorThread.h"
#include "PtyClient.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using namespace parmix;
using namespace parmix::emulator;
using namespace parmix::emulator::test;

namespace {

// A file name of its own for each test, since test cases may run side by side.
std::string TempPath(const std::string& suffix)
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps apart runs of the same test in separate processes. A '/' from a
  // parameterized name would otherwise make a directory part.
  std::string name = std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid());
  for (char& c : name)
    if (c == '/')
      c = '_';
  return ::testing::TempDir() + "parmix_emu_" + name + suffix;
}

// Default options except for the device kind.
EmulatorOptions Kind(DeviceKind kind)
{
  EmulatorOptions options;
  options.kind = kind;
  return options;
}

// Pads or cuts the text to 16 characters with blanks and packs two per register, the first in the
// high byte. "DEMO" gives 0x4445, 0x4D4F and then six times 0x2020.
std::vector<std::uint16_t> Blanked(const std::string& text)
{
  std::string padded = text;
  padded.resize(16, ' ');
  std::vector<std::uint16_t> regs;
  for (std::size_t i = 0; i < 16; i += 2)
    regs.push_back(static_cast<std::uint16_t>(static_cast<std::uint8_t>(padded[i]) << 8 |
                                              static_cast<std::uint8_t>(padded[i + 1])));
  return regs;
}

// The float's bits as two registers, high word first. For example, 100.0 gives 0x42C8, 0x0000.
std::vector<std::uint16_t> SingleRegs(float value)
{
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return {static_cast<std::uint16_t>(bits >> 16), static_cast<std::uint16_t>(bits & 0xFFFF)};
}

// Drops the last two bytes, the CRC, so an answer can be compared with builders that leave it off.
// A frame shorter than two bytes is returned as it is.
Bytes WithoutCrc(Bytes frame)
{
  if (frame.size() >= 2)
    frame.resize(frame.size() - 2);
  return frame;
}

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line of a register dump: the register, its value in hex.
std::string DumpLine(std::uint16_t reg, std::uint16_t value)
{
  char line[16];
  // %04X pads to four upper-case hex digits, so register 3028 holding 1 prints as "3028=0x0001".
  // The longest line has 12 characters and fits the buffer.
  std::snprintf(line, sizeof line, "%u=0x%04X", unsigned{reg}, unsigned{value});
  return line;
}

// The lines of one section of a register dump.
std::vector<std::string> DumpSection(const std::string& dump, const std::string& section)
{
  std::vector<std::string> lines;
  std::istringstream in(dump);
  bool inside = false;
  // A line starting with '[' opens a section. inside is true only for the named one, so the lines
  // of every other section are skipped, while blank lines within the named one are kept.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '[')
      inside = line == "[" + section + "]";
    else if (inside)
      lines.push_back(line);
  }
  return lines;
}

} // namespace

TEST(EmulatorIdentity, AnswersTheIdentityOfEachKindAndOption)
{
  struct Case {
    const char* what;
    std::function<void(EmulatorOptions&)> configure;
    std::uint16_t variantAndType; // the identity's first register
    std::uint16_t codes;          // its second: identity code high, low
    std::uint16_t firmware;
    RegisterBlock pcModeRegister;
    std::uint16_t pcMode;
  };
  const std::vector<Case> cases{
      {"universal", [](EmulatorOptions&) {}, 0x0002, 0x0020, 0x0210, kPcMode, 1},
      {"Pt", [](EmulatorOptions& o) { o.kind = DeviceKind::Pt; }, 0x0202, 0x0020, 0x0110, kPcMode, 1},
      {"thermocouple", [](EmulatorOptions& o) { o.kind = DeviceKind::Thermocouple; }, 0x0802, 0x0020, 0x0110, kPcMode, 1},
      {"special universal", [](EmulatorOptions& o) { o.special = true; }, 0x8002, 0x0020, 0x0210, kPcMode, 1},
      {"code high 1", [](EmulatorOptions& o) { o.codeHigh = 1; }, 0x0002, 0x0120, 0x0210, kPcMode, 1},
      {"old firmware on DIP switches",
       [](EmulatorOptions& o) {
         o.firmware = 0x01F0;
         o.pcMode = false;
       },
       0x0002, 0x0020, 0x01F0, kPcMode, 0},
      {"type 4 Pt on DIP switches",
       [](EmulatorOptions& o) {
         o.kind = DeviceKind::Pt;
         o.type4 = true;
         o.pcMode = false;
       },
       0x0204, 0x0020, 0x0110, kPcModeType4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EmulatorOptions options;
    c.configure(options);
    // A new emulator for each case, so no option or written register carries over.
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    // The identity read of the program: identity, firmware, the identification mark, the PC mode.
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kIdentity))), (std::vector<std::uint16_t>{c.variantAndType, c.codes}));
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kFirmwareVersion))), std::vector<std::uint16_t>{c.firmware});
    // A single-register write is answered by echoing the request, so the whole answer, CRC
    // included, equals the request.
    EXPECT_EQ(client.transact(WriteSingleRequest(kIdentifyMark, kIdentifyMarkValue)),
              WriteSingleRequest(kIdentifyMark, kIdentifyMarkValue));
    // The type-4 device keeps its PC-mode flag in a register of its own, and a device on its DIP
    // switches reads 0 there.
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(c.pcModeRegister))), std::vector<std::uint16_t>{c.pcMode});
  }
}

TEST(EmulatorRegisters, AnswerEveryRequestOfTheProgramsTransfers)
{
  // 16 bytes: a 'T' followed by blanks, a whole tag.
  const Bytes tag = [] {
    Bytes b(16, ' ');
    b[0] = 'T';
    return b;
  }();
  // Two bytes for each register of the characteristic, all zero.
  const Bytes characteristic(2U * kCharacteristic.count, 0);
  // The read and write chains of each kind, in the order the program sends them.
  const std::vector<Bytes> universal{
      ReadRequest(kSerialAndText), ReadRequest(kFirmware), ReadRequest(kPcSettings.universalBlock),
      ReadRequest(kDipSettings.ptTcBlock), ReadRequest(kDipSettings.universalBlock), ReadRequest(kOutputWithRange),
      ReadRequest(kPcSettings.outputAux), ReadRequest(kCharacteristic), ReadRequest(kDipSettings.output),
      ReadRequest(kDipSettings.outputAux), ReadRequest(kTag), ReadRequest(kInfoAndPcMode),
      WriteMultipleBytesRequest(kTag, tag), WriteMultipleRequest(kPcSettings.range, {0, 1, 0, 0, 0x42C8, 0}),
      WriteMultipleRequest(kPcSettings.coldJunction, {0, 0, 0, 0}), WriteMultipleRequest(kOutputWithRange, {0x0001, 0, 0, 0x4120, 0}),
      WriteSingleRequest(kPcSettings.output, 0x0101), WriteSingleRequest(kPcSettings.errorMode, 1),
      WriteMultipleBytesRequest(kCharacteristic, characteristic), WriteMultipleRequest(kTimestamp, {0x1234, 0x5678}),
      WriteSingleRequest(kFinishWrite, kFinishWriteValue),
      // Live windows: measured value, status, output, simulation, teach-in.
      ReadRequest(kLiveValues), ReadRequest(kStatusWord), ReadRequest(kOutputPercent), ReadRequest(kSimulation),
      WriteSingleRequest(kSimulationMode, 2), WriteMultipleRequest(kSimulatedInput, {0x42C8, 0}),
      WriteSingleRequest(kTeachInCommand, 1), ReadRequest(kTeachInEndPoints)};
  const std::vector<Bytes> ptOrTc{
      ReadRequest(kSerialAndText), ReadRequest(kFirmware), ReadRequest(kPcSettings.ptTcBlock),
      ReadRequest(kDipSettings.ptTcBlock), ReadRequest(kPcSettings.output), ReadRequest(kPcSettings.outputAux),
      ReadRequest(kDipSettings.output), ReadRequest(kDipSettings.outputAux), ReadRequest(kTag),
      ReadRequest(kInfoAndPcMode), WriteMultipleBytesRequest(kTag, tag),
      WriteMultipleRequest(kPcSettings.range, {9, 2, 0, 0, 0x42C8, 0}), WriteSingleRequest(kPcSettings.output, 0x0102),
      WriteSingleRequest(kPcSettings.errorMode, 1), WriteMultipleRequest(kTimestamp, {0, 30}),
      WriteSingleRequest(kFinishWrite, kFinishWriteValue)};
  struct Case { DeviceKind kind; const std::vector<Bytes>& requests; };
  // Pt and thermocouple send the same chain.
  for (const Case& c : {Case{DeviceKind::Universal, universal}, Case{DeviceKind::Pt, ptOrTc},
                        Case{DeviceKind::Thermocouple, ptOrTc}}) {
    EmulatorThread emulator(Kind(c.kind));
    PtyClient client(emulator.slavePath());
    for (const Bytes& request : c.requests) {
      const Bytes answer = client.transact(request);
      // Even the shortest answer, an exception, has address, function, one byte and two CRC bytes.
      ASSERT_GE(answer.size(), 5U) << TypeNumberOf(c.kind) << ": " << HexBytes(request);
      // The same function code means no exception, which would have set the high bit.
      EXPECT_EQ(answer[1], request[1]) << TypeNumberOf(c.kind) << ": " << HexBytes(request) << " -> " << HexBytes(answer);
      EXPECT_TRUE(CrcOk(answer));
    }
  }
}

TEST(EmulatorRegisters, HoldTheConfigurationBigEndian)
{
  // The default options give the universal device, the same identity as in the identity test.
  EmulatorThread emulator(EmulatorOptions{});
  PtyClient client(emulator.slavePath());
  // Pt 100 (0), 3-wire (1), 0.0 ... 100.0, RangeAux 250, cold junction 0.0, line resistance 0.0.
  EXPECT_EQ(WithoutCrc(client.transact(ReadRequest(kPcSettings.universalBlock))),
            ReadAnswer({0, 0, 0, 1, 0, 0, 0, 0, 0x42, 0xC8, 0, 0, 0, 250, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kTag))), Blanked("DEMO"));
  EXPECT_EQ(WithoutCrc(client.transact(ReadRequest(kSerialAndText))),
            ReadAnswer({0x00, 0x01, 0x86, 0xA1, 'K', 'V', '7', '3', '0', '0', '0', 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // 4 ... 20 mA, rising; adjustable range 0.0 ... 10.0 (firmware 0x0210).
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kOutputWithRange))),
            (std::vector<std::uint16_t>{0x0001, 0, 0, 0x4120, 0}));
  // Characteristic: "Pt100" and blanks, code, signal, end marker, first point (-200, 18.5), ...
  const std::vector<std::uint16_t> kl = RegistersOf(client.transact(ReadRequest(kCharacteristic)));
  // The size is checked first so that the slices below stay in range.
  ASSERT_EQ(kl.size(), kCharacteristic.count);
  EXPECT_EQ((std::vector<std::uint16_t>(kl.begin(), kl.begin() + 4)),
            (std::vector<std::uint16_t>{0x5074, 0x3130, 0x3020, 0x2020}));
  EXPECT_EQ((std::vector<std::uint16_t>(kl.begin() + 10, kl.begin() + 16)),
            (std::vector<std::uint16_t>{0x0000, 0x7CF0, 0xBDC2, 0xFF38, 0x4194, 0x0000}));
  EXPECT_EQ((std::vector<std::uint16_t>(kl.begin() + 76, kl.end())), (std::vector<std::uint16_t>{0x0000, 0x7CF0, 0xBDC2}));
}

TEST(EmulatorRegisters, KeepWritesAndListThemInTheDump)
{
  const std::string dumpPath = TempPath(".dump");
  {
    EmulatorOptions options = Kind(DeviceKind::Pt);
    options.dumpOnExitPath = dumpPath;
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    const std::vector<std::uint16_t> tag = Blanked("TT-101");
    EXPECT_EQ(WithoutCrc(client.transact(WriteMultipleRequest(kTag, tag))), WriteMultipleAnswer(kTag));
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kTag))), tag);
    // Sensor Pt 200 (9), 2-wire, -50 ... 150 °C, as the program writes it.
    std::vector<std::uint16_t> block{9, 2};
    for (float v : {-50.0F, 150.0F})
      for (std::uint16_t r : SingleRegs(v))
        block.push_back(r);
    client.transact(WriteMultipleRequest(kPcSettings.range, block));
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kPcSettings.range))), block);
    EXPECT_EQ(client.transact(WriteSingleRequest(kFinishWrite, kFinishWriteValue)), WriteSingleRequest(kFinishWrite, kFinishWriteValue));

    // A copy of the register map taken while the emulator is still running.
    const RegisterMap map = emulator.registers();
    EXPECT_TRUE(map.written(kFinishWrite.first));
    EXPECT_EQ(map.single(kPcSettings.rangeEnd.first), 150.0F);
    // rangeAux was not part of the range write, so it is still unwritten.
    EXPECT_FALSE(map.written(kPcSettings.rangeAux.first));
    const std::vector<std::string> written = DumpSection(emulator.dump(), "written");
    // One line for each register written, each register once. The lines run by address, not by the
    // order of the writes: the tag was written first, yet it comes after the range block.
    EXPECT_EQ(written.size(), kPcSettings.range.count + kTag.count + kFinishWrite.count);
    EXPECT_EQ(written.front(), DumpLine(kPcSettings.sensor.first, 0x0009));
    EXPECT_EQ(written[1], DumpLine(kPcSettings.connection.first, 0x0002));
    EXPECT_EQ(written[kPcSettings.range.count], DumpLine(kTag.first, 0x5454)); // "TT"
    EXPECT_EQ(written.back(), DumpLine(kFinishWrite.first, kFinishWriteValue));
  }
  // Written once more when the emulator ends; the whole map follows the written registers.
  const std::string dump = ReadFile(dumpPath);
  EXPECT_EQ(DumpSection(dump, "written").back(), DumpLine(kFinishWrite.first, kFinishWriteValue));
  const std::vector<std::string> all = DumpSection(dump, "registers");
  // The full map lists registers that were never written, such as the identity.
  EXPECT_NE(std::find(all.begin(), all.end(), DumpLine(kIdentity.first, 0x0202)), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), DumpLine(kTag.first + 1, 0x2D31)), all.end()); // "-1"
  std::remove(dumpPath.c_str());
}

TEST(EmulatorRegisters, RefuseWithTheModbusException)
{
  struct Case { const char* what; Bytes request; Bytes answer; };
  // Raw addresses and function codes where the case probes what the transmitter lacks: register
  // 4000, the gap after 3011, and functions 4 and 17 it does not understand.
  const std::vector<Case> cases{
      {"unmapped register", ReadRequest(4000, 1), ExceptionAnswer(kReadHoldingRegisters, 2)},
      {"block running into a gap", ReadRequest(3010, 4), ExceptionAnswer(kReadHoldingRegisters, 2)},
      {"write-only register read", ReadRequest(kFinishWrite), ExceptionAnswer(kReadHoldingRegisters, 2)},
      {"read-only register written", WriteSingleRequest(kIdentity, 0x0202), ExceptionAnswer(kWriteSingleRegister, 2)},
      {"the finish of a write takes only its value", WriteSingleRequest(kFinishWrite, kFinishWriteValue - 1),
       ExceptionAnswer(kWriteSingleRegister, 3)},
      {"the identification mark takes only its value", WriteSingleRequest(kIdentifyMark, 0), ExceptionAnswer(kWriteSingleRegister, 3)},
      {"too many registers", ReadRequest(kIdentity.first, 126), ExceptionAnswer(kReadHoldingRegisters, 3)},
      {"read input registers", WithCrc({68, 4, 0, 0, 0, 1}), ExceptionAnswer(4, 1)},
      {"report slave id, length unknown", WithCrc({68, 0x11}), ExceptionAnswer(0x11, 1)},
  };
  EmulatorThread emulator(EmulatorOptions{});
  PtyClient client(emulator.slavePath());
  for (const Case& c : cases) {
    const Bytes answer = client.transact(c.request);
    EXPECT_TRUE(CrcOk(answer)) << c.what;
    EXPECT_EQ(WithoutCrc(answer), c.answer) << c.what;
  }
  // None of the refused requests may leave a written register behind.
  EXPECT_TRUE(emulator.registers().writtenRegisters().empty());
}

TEST(EmulatorFraming, IgnoresWhatIsNoRequestForIt)
{
  // Flipping the last bit spoils only the CRC.
  Bytes badCrc = ReadRequest(kIdentity);
  badCrc.back() ^= 0x01;
  // The first four bytes of a request, too short to be a frame.
  const Bytes cutShort(badCrc.begin(), badCrc.begin() + 4);
  struct Case { const char* what; Bytes bytes; };
  const std::vector<Case> cases{
      {"bad CRC", badCrc},
      {"other address", ReadRequest(kIdentity, 1)},
      {"broadcast", ReadRequest(kIdentity, 0)},
      {"junk", {0x00, 0xFF, 0x12}},
      {"a request cut short", cutShort},
  };
  EmulatorThread emulator(EmulatorOptions{});
  PtyClient client(emulator.slavePath());
  for (const Case& c : cases) {
    client.send(c.bytes);
    // No byte at all may come back.
    EXPECT_TRUE(client.receiveUntilSilence(300ms, 50ms).empty()) << c.what;
    // The line is free again: the next good request is answered.
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kIdentity))), (std::vector<std::uint16_t>{0x0002, 0x0020})) << c.what;
  }
  // Only the good request after each case is counted. None of the ignored frames is.
  EXPECT_EQ(emulator.requestCount(), cases.size());
}

TEST(EmulatorFaults, SilentLosesTheRequest)
{
  EmulatorOptions options;
  // The fault hits the second request addressed to this device.
  options.faults = {Fault::at(FaultKind::Silent, 2)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  // A foreign frame does not count as a request.
  client.send(ReadRequest(kIdentity, 1));
  EXPECT_FALSE(client.transact(ReadRequest(kIdentity)).empty());
  // This is request 2, the silent one: no answer comes, and the tag is not written.
  client.send(WriteMultipleRequest(kTag, Blanked("LOST")));
  EXPECT_TRUE(client.receiveUntilSilence(300ms, 50ms).empty());
  EXPECT_FALSE(emulator.registers().written(kTag.first));
  // The master's resend is request 3 and goes through.
  EXPECT_EQ(WithoutCrc(client.transact(WriteMultipleRequest(kTag, Blanked("LOST")))), WriteMultipleAnswer(kTag));
}

TEST(EmulatorFaults, BadCrcCorruptsOnlyTheChecksum)
{
  EmulatorOptions options;
  options.faults = {Fault::at(FaultKind::BadCrc, 1)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  Bytes answer = client.transact(ReadRequest(kIdentity));
  // 9 bytes: address, function, byte count, two registers and the CRC.
  ASSERT_EQ(answer.size(), 9U);
  EXPECT_FALSE(CrcOk(answer));
  EXPECT_EQ(WithoutCrc(answer), ReadAnswer({0x00, 0x02, 0x00, 0x20}));
  // Only the faulted answer is spoiled, and the next one is whole again.
  EXPECT_TRUE(CrcOk(client.transact(ReadRequest(kIdentity))));
}

TEST(EmulatorFaults, DelayAnswersLate)
{
  EmulatorOptions options;
  options.faults = {Fault::at(FaultKind::Delay, 1, 400)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  client.send(ReadRequest(kIdentity));
  // Nothing arrives in the first 150 ms, yet the whole answer comes later.
  EXPECT_TRUE(client.receiveUntilSilence(150ms, 10ms).empty());
  EXPECT_EQ(RegistersOf(client.receiveAnswer(3000ms)), (std::vector<std::uint16_t>{0x0002, 0x0020}));
}

TEST(EmulatorFaults, SplitSendsTwoPartsWithAPause)
{
  EmulatorOptions options;
  options.faults = {Fault::at(FaultKind::Split, 1, 300)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  client.send(ReadRequest(kIdentity));
  const std::vector<Bytes> chunks = client.receiveChunks(2000ms, 100ms, 1500ms);
  ASSERT_EQ(chunks.size(), 2U);
  // The first part alone fails its CRC, so it really is a piece of the answer.
  EXPECT_FALSE(CrcOk(chunks[0]));
  Bytes whole = chunks[0];
  whole.insert(whole.end(), chunks[1].begin(), chunks[1].end());
  // Joined, the parts are exactly the whole answer, with nothing lost or doubled.
  EXPECT_EQ(whole, WithCrc(ReadAnswer({0x00, 0x02, 0x00, 0x20})));
}

TEST(EmulatorFaults, ExceptionRefusesWithoutCarryingOut)
{
  EmulatorOptions options;
  options.faults = {Fault::at(FaultKind::Exception, 1, 4)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  // The fault's third value comes back as the exception code, 4 here.
  EXPECT_EQ(client.transact(WriteSingleRequest(kPcSettings.errorMode, 1)), WithCrc(ExceptionAnswer(kWriteSingleRegister, 4)));
  // The refused write is not carried out.
  EXPECT_FALSE(emulator.registers().written(kPcSettings.errorMode.first));
}

TEST(EmulatorFaults, GarbageAroundTheAnswer)
{
  const Bytes answer = WithCrc(ReadAnswer({0x00, 0x02, 0x00, 0x20}));
  const Bytes junk(std::begin(kGarbage), std::end(kGarbage));
  struct Case { FaultKind kind; Bytes expected; };
  Bytes before = junk;
  before.insert(before.end(), answer.begin(), answer.end());
  Bytes after = answer;
  after.insert(after.end(), junk.begin(), junk.end());
  for (const Case& c : {Case{FaultKind::GarbageBefore, before}, Case{FaultKind::GarbageAfter, after}}) {
    EmulatorOptions options;
    options.faults = {Fault::at(c.kind, 1)};
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    client.send(ReadRequest(kIdentity));
    // The garbage lies outside the frame, so the bytes must match exactly, before or after the
    // answer as the kind says.
    EXPECT_EQ(client.receiveUntilSilence(2000ms, 100ms), c.expected) << FaultName(c.kind);
  }
}

TEST(EmulatorFaults, RandomFaultsFollowTheSeed)
{
  // Which of 16 answers come with a bad CRC at a chance of one half.
  auto pattern = [](std::uint32_t seed) {
    EmulatorOptions options;
    options.faults = {Fault::random(FaultKind::BadCrc, 0.5)};
    options.seed = seed;
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    std::string bad;
    for (int i = 0; i < 16; ++i)
      bad += CrcOk(client.transact(ReadRequest(kIdentity))) ? '.' : 'x';
    return bad;
  };
  const std::string first = pattern(7);
  // The same seed gives the same pattern, so random faults can be reproduced.
  EXPECT_EQ(pattern(7), first);
  // For seed 7, the 16 answers show both outcomes.
  EXPECT_NE(first.find('x'), std::string::npos);
  EXPECT_NE(first.find('.'), std::string::npos);

  EmulatorOptions always;
  // A chance of 1.0 spoils every answer.
  always.faults = {Fault::random(FaultKind::BadCrc, 1.0)};
  EmulatorThread emulator(always);
  PtyClient client(emulator.slavePath());
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(CrcOk(client.transact(ReadRequest(kIdentity))));
}

TEST(EmulatorConfig, StartsWithTheDataSet)
{
  TDeviceParams d = DefaultParams(DeviceKind::Universal);
  d.MessStelle.assign("TT 101");
  d.SerialNo = 4711;
  d.Firmware = 0x0205;
  d.Sensor = 9;
  d.Anschluss = 2;
  d.MbAnfang = -50.0F;
  d.MbEnde = 250.0F;
  d.ManTemp = 21.5F;
  d.Kennlinie = 1;
  d.Ausgang = 9;
  d.Fehler = 2;
  d.KlPunkte[0] = {-200, 18.5F};
  d.OutAnfang = 4.0F;
  d.OutEnde = 12.0F;
  const std::string path = TempPath(".dat");
  {
    // Written with the published layout, not by the emulator, so its reader is tested on bytes
    // from elsewhere.
    const std::vector<std::uint8_t> bytes = DataSetBytes::build(d, 268);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  EmulatorOptions options;
  options.configFile = path;
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  std::vector<std::uint16_t> pcBlock{9, 2};
  for (float v : {-50.0F, 250.0F})
    for (std::uint16_t r : SingleRegs(v))
      pcBlock.push_back(r);
  // RangeAux keeps its default of 250 and sits between the range and the cold junction.
  pcBlock.push_back(250);
  // Ofs2Wire was not set and reads 0.0.
  for (float v : {21.5F, 0.0F})
    for (std::uint16_t r : SingleRegs(v))
      pcBlock.push_back(r);
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kPcSettings.universalBlock))), pcBlock);
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kTag))), Blanked("TT 101"));
  // Kennlinie 1 in the high byte and Ausgang 9 in the low give 0x0109.
  std::vector<std::uint16_t> output{0x0109};
  for (float v : {4.0F, 12.0F})
    for (std::uint16_t r : SingleRegs(v))
      output.push_back(r);
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kOutputWithRange))), output);
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kPcSettings.errorMode))), std::vector<std::uint16_t>{2});
  // 4711 as two registers, high word first.
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kSerialNumber))), (std::vector<std::uint16_t>{0, 4711}));
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kFirmwareVersion))), std::vector<std::uint16_t>{0x0205});
  // The first point of the characteristic, X and Y, after text, code, signal and the marker.
  const RegisterBlock firstPoint{static_cast<std::uint16_t>(kCharacteristic.first + 13), 3};
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(firstPoint))), (std::vector<std::uint16_t>{0xFF38, 0x4194, 0}));
  std::remove(path.c_str());
}

TEST(EmulatorConfig, TakesTheKindFromTheFileAndRefusesBadFiles)
{
  const std::string path = TempPath(".dat");
  auto writeFile = [&path](const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  };
  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  pt.Sensor = 33;
  // 260 bytes, the layout without output range, for a Pt device.
  writeFile(DataSetBytes::build(pt, 260));
  {
    EmulatorOptions options;
    options.configFile = path;
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    // The options keep their default kind, yet the identity is the Pt one taken from the file.
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kIdentity))), (std::vector<std::uint16_t>{0x0202, 0x0020}));
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kPcSettings.sensor))), std::vector<std::uint16_t>{33});
    // A file that never saw a device keeps the emulator's own firmware and serial number.
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kFirmwareVersion))), std::vector<std::uint16_t>{0x0110});
  }
  EmulatorOptions wrongKind;
  wrongKind.configFile = path;
  wrongKind.kind = DeviceKind::Universal;
  // A kind in the options that differs from the file's is refused.
  EXPECT_THROW(EmulatorThread{wrongKind}, std::runtime_error);

  std::vector<std::uint8_t> broken = DataSetBytes::build(pt, 260);
  // One flipped bit inside the record breaks its checksum, so the file is refused.
  broken[100] ^= 0x40;
  writeFile(broken);
  EmulatorOptions options;
  options.configFile = path;
  EXPECT_THROW(EmulatorThread{options}, std::runtime_error);
  std::remove(path.c_str());
  // With the file gone, starting fails as well.
  EXPECT_THROW(EmulatorThread{options}, std::runtime_error);
}

TEST(EmulatorLine, BaudTimingStillAnswersCorrectly)
{
  EmulatorOptions options;
  options.baudTiming = true;
  options.faults = {Fault::at(FaultKind::Split, 2, 5)};
  EmulatorThread emulator(options);
  PtyClient client(emulator.slavePath());
  // Paced at line speed, the answers are still exact to the byte.
  EXPECT_EQ(client.transact(ReadRequest(kIdentity)), WithCrc(ReadAnswer({0x00, 0x02, 0x00, 0x20})));
  // This is the second request, whose answer comes split in two.
  EXPECT_EQ(client.transact(WriteMultipleRequest(kTag, Blanked("PACED"))), WithCrc(WriteMultipleAnswer(kTag)));
  EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kTag))), Blanked("PACED"));
}

TEST(EmulatorLine, LinkPointsToTheSlaveUntilTheEnd)
{
  const std::string link = TempPath(".tty");
  std::string slave;
  {
    EmulatorOptions options;
    options.linkPath = link;
    EmulatorThread emulator(options);
    slave = emulator.slavePath();
    std::vector<char> target(256, '\0');
    // readlink adds no terminating zero. The zero-filled buffer and the size minus one supply it.
    ASSERT_GT(::readlink(link.c_str(), target.data(), target.size() - 1), 0);
    EXPECT_EQ(std::string(target.data()), slave);
    // Opening through the link reaches the same emulator.
    PtyClient client(link);
    EXPECT_EQ(RegistersOf(client.transact(ReadRequest(kIdentity))), (std::vector<std::uint16_t>{0x0002, 0x0020}));
  }
  // When the emulator ends, the link is removed.
  EXPECT_NE(::access(link.c_str(), F_OK), 0);
}

TEST(EmulatorLine, LogShowsRequestAndAnswerInHex)
{
  std::vector<std::string> lines;
  // The sink is called from the emulator's thread, so the lines are guarded.
  std::mutex mutex;
  {
    EmulatorOptions options;
    options.faults = {Fault::at(FaultKind::BadCrc, 2)};
    options.logSink = [&](const std::string& line) {
      const std::lock_guard lock(mutex);
      lines.push_back(line);
    };
    EmulatorThread emulator(options);
    PtyClient client(emulator.slavePath());
    client.transact(ReadRequest(kFirmwareVersion));
    client.transact(ReadRequest(kFirmwareVersion));
  }
  // Two lines for each exchange, RX then TX, each numbered by its request.
  ASSERT_EQ(lines.size(), 4U);
  const Bytes request = ReadRequest(kFirmwareVersion);
  EXPECT_EQ(lines[0], "#1 RX " + HexBytes(request));
  EXPECT_EQ(HexBytes(std::span(request).first(6)), "44 03 0B D4 00 01"); // the hex, spelled out: 3028 is 0x0BD4
  EXPECT_EQ(lines[1], "#1 TX " + HexBytes(WithCrc(ReadAnswer({0x02, 0x10}))));
  // The line of the second answer names the fault that spoiled it.
  EXPECT_NE(lines[3].find("(fault badcrc@2)"), std::string::npos) << lines[3];
}
