// The emulator's parts without a line: framing, answers, faults, options, data sets, register map.
#include "DataSetBytes.h"
#include "DataSetImage.h"
#include "DeviceRegisters.h"
#include "Emulator.h"
#include "EmulatorOptions.h"
#include "Fault.h"
#include "ModbusSlave.h"
#include "PtyClient.h"
#include "RegisterMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace parmix;
using namespace parmix::emulator;
using namespace parmix::emulator::test;

namespace {

// The frame must be at least two bytes long, the CRC that is removed.
Bytes WithoutCrc(Bytes frame)
{
  frame.resize(frame.size() - 2);
  return frame;
}

// Short aliases keep the frame tables below on one line per case.
constexpr std::uint8_t kReadFn = kReadHoldingRegisters;
constexpr std::uint8_t kWriteOneFn = kWriteSingleRegister;
constexpr std::uint8_t kWriteManyFn = kWriteMultipleRegisters;

// The last register of a block, and the one after it.
std::uint16_t LastOf(RegisterBlock block) { return static_cast<std::uint16_t>(block.first + block.count - 1); }
// The cast wraps, so a block ending at 65535 gives 0.
std::uint16_t After(RegisterBlock block) { return static_cast<std::uint16_t>(block.first + block.count); }

} // namespace

// 0 means there are too few bytes to tell the length yet, and nullopt means the function is one
// whose length is not known. Reads and single writes are 8 bytes once the function is in. Multiple
// writes need their byte count, at index 6, and are 9 plus that count: 0x10 gives 25.
TEST(RequestLength, FollowsTheFunctionCode)
{
  // Each case gives the bytes received so far and the expected request length.
  struct Case { Bytes buffer; std::optional<std::size_t> expected; };
  const std::vector<Case> cases{
      {{}, 0},
      {{68}, 0},
      {{68, kReadFn}, 8},
      {{68, kWriteOneFn, 0x14}, 8},
      {{68, kWriteManyFn, 0x14, 0x1E, 0x00}, 0},                 // byte count not there yet
      {{68, kWriteManyFn, 0x14, 0x1E, 0x00, 0x08, 0x10}, 9 + 16}, // 8 registers
      {{68, 15, 0, 0, 0, 9, 2}, 9 + 2},                           // write multiple coils
      {{68, 0x2B}, std::nullopt},
      {{68, kReadFn | kExceptionBit}, std::nullopt},
  };
  // A failing case prints its bytes in hex.
  for (const Case& c : cases)
    EXPECT_EQ(RequestLength(c.buffer), c.expected) << HexBytes(c.buffer);
}

// Refusals use the standard Modbus exception codes: 1 for an unknown function, 2 for an address
// outside the map or an access that is not allowed, and 3 for a bad count, length or value. "read
// three" returns 0 for register 11, which was never set. "read across 65535" starts at 0xFFFF and
// runs past the top of the address space.
TEST(AnswerRequest, AnswersAndRefusesLikeTheDevice)
{
  struct Case {
    const char* what;
    Bytes request; // without CRC
    Bytes answer;  // without CRC
  };
  // A map of its own (registers 10-12, 20, 30 and 40-41 below), so the addresses are raw; functions
  // 4 and 0x2B are ones the transmitter does not understand.
  const std::vector<Case> cases{
      {"read three", {68, kReadFn, 0, 10, 0, 3}, {68, kReadFn, 6, 0x12, 0x34, 0, 0, 0xAB, 0xCD}},
      {"read past the map", {68, kReadFn, 0, 10, 0, 4}, ExceptionAnswer(kReadFn, 2)},
      {"read no register", {68, kReadFn, 0, 10, 0, 0}, ExceptionAnswer(kReadFn, 3)},
      {"read 126 registers", {68, kReadFn, 0, 10, 0, 126}, ExceptionAnswer(kReadFn, 3)},
      {"read across 65535", {68, kReadFn, 0xFF, 0xFF, 0, 2}, ExceptionAnswer(kReadFn, 2)},
      {"read a write-only register", {68, kReadFn, 0, 30, 0, 1}, ExceptionAnswer(kReadFn, 2)},
      {"read with a data byte too many", {68, kReadFn, 0, 10, 0, 1, 0}, ExceptionAnswer(kReadFn, 3)},
      {"write a read-only register", {68, kWriteOneFn, 0, 20, 0, 1}, ExceptionAnswer(kWriteOneFn, 2)},
      {"write a value the register refuses", {68, kWriteOneFn, 0, 30, 0, 0x44}, ExceptionAnswer(kWriteOneFn, 3)},
      {"write the value it takes", {68, kWriteOneFn, 0, 30, 0, 0x43}, {68, kWriteOneFn, 0, 30, 0, 0x43}},
      {"write single to a multiple-only register", {68, kWriteOneFn, 0, 40, 0, 1}, ExceptionAnswer(kWriteOneFn, 2)},
      {"write multiple", {68, kWriteManyFn, 0, 40, 0, 2, 4, 1, 2, 3, 4}, {68, kWriteManyFn, 0, 40, 0, 2}},
      {"write multiple past the map", {68, kWriteManyFn, 0, 40, 0, 3, 6, 1, 2, 3, 4, 5, 6}, ExceptionAnswer(kWriteManyFn, 2)},
      {"write multiple, byte count wrong", {68, kWriteManyFn, 0, 40, 0, 2, 3, 1, 2, 3, 4}, ExceptionAnswer(kWriteManyFn, 3)},
      {"write multiple to a single-only register", {68, kWriteManyFn, 0, 30, 0, 1, 2, 0, 0x43}, ExceptionAnswer(kWriteManyFn, 2)},
      {"read input registers", {68, 4, 0, 10, 0, 1}, ExceptionAnswer(4, 1)},
      {"unknown function", {68, 0x2B, 0x0E, 1, 0}, ExceptionAnswer(0x2B, 1)},
  };
  for (const Case& c : cases) {
    // A fresh map for each case keeps a write accepted in one case from showing up in the next.
    RegisterMap map;
    map.define(10, 3, kReadWrite);
    map.set(10, 0x1234);
    map.set(12, 0xABCD);
    map.define(20, 1, kRead);
    map.define(30, 1, kWriteSingle);
    // Register 30 takes only 0x43, so any other value written to it is refused with code 3.
    map.requireValue(30, 0x43);
    map.define(40, 2, kWriteMultiple);
    // The request goes in with its CRC. The answer must carry a valid CRC of its own before it is
    // compared without it.
    const Bytes answer = AnswerRequest(map, WithCrc(c.request));
    EXPECT_TRUE(CrcOk(answer)) << c.what;
    EXPECT_EQ(WithoutCrc(answer), c.answer) << c.what;
  }
}

TEST(AnswerRequest, RefusedWriteChangesNothingAndGoodWriteIsMarked)
{
  RegisterMap map;
  map.define(40, 2, kWriteMultiple | kRead);
  // This writes three registers into a two-register block, so it is refused.
  AnswerRequest(map, WithCrc({68, kWriteManyFn, 0, 40, 0, 3, 6, 1, 2, 3, 4, 5, 6}));
  // A refused multiple write leaves every register unchanged and marks none as written.
  EXPECT_EQ(map.value(40), 0);
  EXPECT_TRUE(map.writtenRegisters().empty());
  AnswerRequest(map, WithCrc({68, kWriteManyFn, 0, 40, 0, 2, 4, 1, 2, 3, 4}));
  EXPECT_EQ(map.value(40), 0x0102);
  EXPECT_EQ(map.value(41), 0x0304);
  // A good write stores each word high byte first and records the registers in address order.
  EXPECT_EQ(map.writtenRegisters(), (std::vector<std::uint16_t>{40, 41}));
}

// Faults take the form kind@N, counting requests from 1, or kind%RATE with a chance of at most 1.
// Delay, split and exception need =value, while the other kinds take no argument.
TEST(Fault, ParsesTheTextForm)
{
  struct Case { const char* text; std::optional<Fault> expected; };
  const std::vector<Case> cases{
      {"silent@1", Fault::at(FaultKind::Silent, 1)},
      {"badcrc@12", Fault::at(FaultKind::BadCrc, 12)},
      {"delay=1500@3", Fault::at(FaultKind::Delay, 3, 1500)},
      {"split=40@2", Fault::at(FaultKind::Split, 2, 40)},
      {"exception=4@1", Fault::at(FaultKind::Exception, 1, 4)},
      {"garbage-before@5", Fault::at(FaultKind::GarbageBefore, 5)},
      {"garbage-after%0.5", Fault::random(FaultKind::GarbageAfter, 0.5)},
      {"badcrc%1", Fault::random(FaultKind::BadCrc, 1.0)},
      {"silent", std::nullopt},         // no @N or %RATE
      {"silent@0", std::nullopt},       // requests count from 1
      {"badcrc%1.5", std::nullopt},     // a chance above 1
      {"delay@2", std::nullopt},        // needs its milliseconds
      {"exception=0@1", std::nullopt},  // no exception code 0
      {"badcrc=3@1", std::nullopt},     // takes no argument
      {"noise@1", std::nullopt},
      {"split=x@1", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Fault> fault = Fault::parse(c.text, error);
    EXPECT_EQ(fault, c.expected) << c.text;
    // The error text is empty exactly when parsing succeeds.
    EXPECT_EQ(error.empty(), c.expected.has_value()) << c.text << ": " << error;
    if (fault) {
      std::string again;
      // text() must give back a string that parses to the same fault.
      EXPECT_EQ(Fault::parse(fault->text(), again), fault) << fault->text();
    }
  }
}

// Each case parses one command line and checks the options it must set.
TEST(EmulatorArguments, SetTheOptions)
{
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const EmulatorOptions&)> check;
  };
  // With no arguments there is no kind, PC mode is on, special and type4 are off, and there are no
  // faults. --dip turns PC mode off. Firmware is read as hex with or without 0x, so "210" gives
  // 0x0210. Faults keep the order in which they were given.
  const std::vector<Case> cases{
      {{}, [](const EmulatorOptions& o) { return !o.kind && o.pcMode && !o.special && !o.type4 && o.faults.empty(); }},
      {{"--kind", "73200"}, [](const EmulatorOptions& o) { return o.kind == DeviceKind::Pt; }},
      {{"--kind", "73800", "--dip"}, [](const EmulatorOptions& o) { return o.kind == DeviceKind::Thermocouple && !o.pcMode; }},
      {{"--firmware", "0x01F0"}, [](const EmulatorOptions& o) { return o.firmware == 0x01F0; }},
      {{"--firmware", "210"}, [](const EmulatorOptions& o) { return o.firmware == 0x0210; }},
      {{"--special", "--type4", "--code-high", "1", "--code-low", "0x33"},
       [](const EmulatorOptions& o) { return o.special && o.type4 && o.codeHigh == 1 && o.codeLow == 0x33; }},
      {{"--serial", "4711", "--config", "a.dat", "--link", "/tmp/l", "--dump-on-exit", "d.txt"},
       [](const EmulatorOptions& o) {
         return o.serial == 4711U && o.configFile == "a.dat" && o.linkPath == "/tmp/l" && o.dumpOnExitPath == "d.txt";
       }},
      {{"--baud-timing", "--log", "--seed", "9"}, [](const EmulatorOptions& o) { return o.baudTiming && o.log && o.seed == 9U; }},
      {{"--fault", "silent@1", "--fault", "badcrc%0.1"},
       [](const EmulatorOptions& o) {
         return o.faults == std::vector<Fault>{Fault::at(FaultKind::Silent, 1), Fault::random(FaultKind::BadCrc, 0.1)};
       }},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto parsed = ParseEmulatorArguments(c.args, error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(c.check(parsed->options)) << ::testing::PrintToString(c.args);
  }
}

TEST(EmulatorArguments, RefuseMistakes)
{
  // Each of these must fail: an unknown kind, --kind without a value, firmware that is not a
  // number or is above 16 bits, code-high above a byte, a negative serial, an unknown fault kind,
  // and an unknown option.
  const std::vector<std::vector<std::string>> cases{
      {"--kind", "73100"}, {"--kind"}, {"--firmware", "xyz"}, {"--firmware", "0x10000"},
      {"--code-high", "256"}, {"--serial", "-1"}, {"--fault", "loud@1"}, {"--bogus"},
  };
  for (const auto& args : cases) {
    std::string error;
    EXPECT_FALSE(ParseEmulatorArguments(args, error)) << ::testing::PrintToString(args);
    // Every refusal must also give its reason.
    EXPECT_FALSE(error.empty());
  }
}

namespace {

// Defaults overwritten with values that differ from them and from one another, so a field the
// data-set builder or parser drops, moves or swaps shows up as a mismatch.
TDeviceParams SampleUniversal()
{
  TDeviceParams d = DefaultParams(DeviceKind::Universal);
  d.HdrCodeLow = 0x20;
  d.MessStelle.assign("TT 101");
  d.SpareLong2 = 0x01020304;
  d.SerialNo = 987654;
  d.DeviceText.assign("KV73000");
  d.Firmware = 0x0215;
  d.FirmwareAux = 0x1371;
  d.Sensor = 9;
  d.Anschluss = 2;
  d.MbAnfang = -50.5F;
  d.MbEnde = 250.25F;
  d.RangeAux = 251;
  d.ManTemp = 21.5F;
  d.Ofs2Wire = 1.75F;
  d.Kennlinie = 1;
  d.Ausgang = 9;
  d.OutputAux = 252;
  d.Fehler = 3;
  d.KlCode = 7;
  d.KlSignal = 1;
  // Two characteristic points are set, the first and the one at index 20, so the comparison covers
  // more than the first entry of the array.
  d.KlPunkte[0] = {-200, 18.5F};
  d.KlPunkte[20] = {-1, 0.125F};
  d.OutAnfang = 4.0F;
  d.OutEnde = 12.0F;
  return d;
}

} // namespace

TEST(DataSetImage, ReadsEveryStoredField)
{
  const TDeviceParams d = SampleUniversal();
  std::string error;
  // 268 is the layout that includes the output range.
  const auto image = ParseDataSetImage(DataSetBytes::build(d, 268), error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->kind, DeviceKind::Universal);
  EXPECT_TRUE(image->hasOutputRange);
  // The file stores everything but Info20, SpareLong, PcMode and the DIP block.
  TDeviceParams expected = d;
  // The fields the file does not store are copied from the parsed result, so the comparison below
  // covers only stored fields.
  expected.Info20 = image->params.Info20;
  expected.SpareLong = image->params.SpareLong;
  expected.PcMode = image->params.PcMode;
  const TDeviceParams& got = image->params;
  expected.DipSensor = got.DipSensor;
  expected.DipAnschluss = got.DipAnschluss;
  expected.DipMbAnfang = got.DipMbAnfang;
  expected.DipMbEnde = got.DipMbEnde;
  expected.DipRangeAux = got.DipRangeAux;
  expected.DipManTemp = got.DipManTemp;
  expected.DipOfs2Wire = got.DipOfs2Wire;
  expected.DipKennlinie = got.DipKennlinie;
  expected.DipAusgang = got.DipAusgang;
  expected.DipOutputAux = got.DipOutputAux;
  expected.DipFehler = got.DipFehler;
  EXPECT_EQ(got, expected);

  // The older layout has no output range: 0 ... 10.
  const auto old = ParseDataSetImage(DataSetBytes::build(d, 260), error);
  ASSERT_TRUE(old) << error;
  EXPECT_FALSE(old->hasOutputRange);
  EXPECT_EQ(old->params.OutAnfang, 0.0F);
  EXPECT_EQ(old->params.OutEnde, 10.0F);
  EXPECT_EQ(old->params.KlPunkte, d.KlPunkte);

  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  const auto ptImage = ParseDataSetImage(DataSetBytes::build(pt, 260), error);
  ASSERT_TRUE(ptImage) << error;
  EXPECT_EQ(ptImage->kind, DeviceKind::Pt);
  // Changing only HdrVariant to 8 turns the same defaults into a data set that parses as
  // Thermocouple, so the kind is taken from that header field.
  pt.HdrVariant = 8;
  const auto tcImage = ParseDataSetImage(DataSetBytes::build(pt, 260), error);
  ASSERT_TRUE(tcImage) << error;
  EXPECT_EQ(tcImage->kind, DeviceKind::Thermocouple);
}

TEST(DataSetImage, RefusesBrokenFiles)
{
  const std::vector<std::uint8_t> good = DataSetBytes::build(SampleUniversal(), 268);
  // The CRC-16/ARC is rebuilt over everything but the last two bytes, low byte first, so a changed
  // header byte passes the checksum and must be refused by its own check.
  auto withCrc = [](std::vector<std::uint8_t> bytes) {
    const std::uint16_t crc = Crc16Arc(std::span(bytes).first(bytes.size() - 2));
    bytes[bytes.size() - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    bytes[bytes.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
    return bytes;
  };
  struct Case { const char* what; std::vector<std::uint8_t> bytes; };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"one byte short", {good.begin(), good.end() - 1}});
  std::vector<std::uint8_t> flipped = good;
  // This flips a payload bit without touching the CRC, so only the checksum can catch it.
  flipped[60] ^= 1;
  cases.push_back({"payload changed, CRC not", flipped});
  std::vector<std::uint8_t> version = good;
  // Byte 0 holds the version, and byte 4 below holds the variant.
  version[0] = 2;
  cases.push_back({"version 2", withCrc(version)});
  std::vector<std::uint8_t> variant = good;
  variant[4] = 5;
  cases.push_back({"variant 5", withCrc(variant)});
  std::vector<std::uint8_t> special = good;
  special[4] = 0x80;
  cases.push_back({"special device", withCrc(special)});
  for (const Case& c : cases) {
    std::string error;
    // Each broken file must be refused and must give a reason.
    EXPECT_FALSE(ParseDataSetImage(c.bytes, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(DeviceRegisters, ExistPerKindAndFirmware)
{
  struct Case {
    DeviceKind kind;
    std::uint16_t firmware;
    std::uint16_t reg;
    // Access is the same bit set as RegisterMap's flags.
    std::uint8_t access; // 0: absent
  };
  // Output-range registers exist on Universal with firmware 0x0210 but not with 0x01F0. Pt lacks
  // the manual temperature, the output range and the characteristic. The After cases check that
  // each block ends where its definition says it does.
  const std::vector<Case> cases{
      {DeviceKind::Universal, 0x0210, LastOf(kPcSettings.universalBlock), kRead | kWriteMultiple},
      {DeviceKind::Universal, 0x0210, LastOf(kDipSettings.universalBlock), kRead},
      {DeviceKind::Universal, 0x0210, kOutputRange.first, kReadWrite},
      {DeviceKind::Universal, 0x0210, LastOf(kOutputRange), kReadWrite},
      {DeviceKind::Universal, 0x0210, After(kOutputRange), 0},
      {DeviceKind::Universal, 0x01F0, kOutputRange.first, 0},
      {DeviceKind::Universal, 0x0210, LastOf(kCharacteristic), kRead | kWriteMultiple},
      {DeviceKind::Universal, 0x0210, After(kCharacteristic), 0},
      {DeviceKind::Universal, 0x0210, kPcModeType4.first, 0},
      {DeviceKind::Pt, 0x0210, LastOf(kPcSettings.ptTcBlock), kRead | kWriteMultiple},
      {DeviceKind::Pt, 0x0210, kPcSettings.manTemp.first, 0},
      {DeviceKind::Pt, 0x0210, kDipSettings.manTemp.first, 0},
      {DeviceKind::Pt, 0x0210, kOutputRange.first, 0},
      {DeviceKind::Pt, 0x0210, kCharacteristic.first, 0},
      {DeviceKind::Thermocouple, 0x0110, kPcSettings.manTemp.first, 0},
      {DeviceKind::Thermocouple, 0x0110, kPcSettings.errorMode.first, kRead | kWriteSingle},
      {DeviceKind::Thermocouple, 0x0110, kIdentifyMark.first, kWriteSingle},
      {DeviceKind::Thermocouple, 0x0110, kTimestamp.first, kWriteMultiple},
      {DeviceKind::Thermocouple, 0x0110, kFinishWrite.first, kWriteSingle},
      {DeviceKind::Thermocouple, 0x0110, kTeachInCommand.first, kWriteSingle},
      {DeviceKind::Thermocouple, 0x0110, LastOf(kSimulation), kReadWrite},
      {DeviceKind::Thermocouple, 0x0110, LastOf(kTeachInEndPoints), kRead},
      {DeviceKind::Thermocouple, 0x0110, After(kSerialAndText), 0},
  };
  for (const Case& c : cases) {
    EmulatorOptions options;
    options.kind = c.kind;
    options.firmware = c.firmware;
    // The map is built the way the emulator builds it, from options through the device setup, so
    // kind and firmware take effect just as they do there.
    const RegisterMap map = BuildDeviceRegisters(MakeDeviceSetup(options));
    // The failure message shows the type number, the firmware in hex and the register in decimal;
    // std::dec switches back after the firmware.
    EXPECT_EQ(map.access(c.reg), c.access)
        << TypeNumberOf(c.kind) << " firmware " << std::hex << c.firmware << std::dec << " register " << c.reg;
  }
}
