/*
 * Tests the chain that writes TDeviceParams to a FakeTransmitter, checking the requests sent in
 * order and the register contents they leave behind. WriteAll runs StartWrite through
 * HandleWriteResponse with a PC-mode flag and the time stamp 30. SampleParams fills the fields
 * each kind writes, and Sent reduces each recorded request to its function and start register. The
 * cases cover the universal, old-firmware and Pt/thermocouple sequences, a device in DIP mode, tag
 * padding, and an exception answer stopping the write.
 */
#include "FakeTransmitter.h"

#include "DeviceParams.h"
#include "device/RegisterBlocks.h"
#include "device/TransferChain.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace parmix;

namespace {

// (function, start register) of every request sent.
std::vector<std::tuple<int, int>> Sent(const FakeTransmitter& d)
{
  std::vector<std::tuple<int, int>> out;
  for (const ModbusRequest& r : d.Requests)
    out.emplace_back(r.Function, (r.Data[0] << 8) | r.Data[1]);
  return out;
}

ChainAction WriteAll(FakeTransmitter& d, DeviceKind kind, const TDeviceParams& p, std::uint8_t pcMode)
{
  return RunChain(d, StartWrite(p), [&](int step, const ResponseFrame& a) {
    // The last argument is the time stamp; the second-to-last request stores 30 as the bytes 0 0 0
    // 30.
    return HandleWriteResponse(kind, step, a, p, pcMode, 30);
  });
}

TDeviceParams SampleParams(DeviceKind kind, std::uint16_t firmware)
{
  TDeviceParams p = DefaultParams(kind);
  p.Firmware = firmware;
  p.MessStelle.assign("TT-101");
  p.Sensor = 1;
  p.Anschluss = 2;
  p.MbAnfang = -50.0F;
  p.MbEnde = 150.0F;
  p.ManTemp = 20.0F;
  p.Ofs2Wire = 1.5F;
  p.Kennlinie = 1;
  // Kennlinie 1 and Ausgang 9 go out as one word with the characteristic in the high byte: 0x0109.
  p.Ausgang = 9;
  p.OutAnfang = 4.0F;
  p.OutEnde = 12.0F;
  p.Fehler = 3;
  return p;
}

} // namespace

TEST(WriteChain, UniversalWritesEveryBlock)
{
  FakeTransmitter d;
  const TDeviceParams p = SampleParams(DeviceKind::Universal, 0x0210);
  ASSERT_EQ(WriteAll(d, DeviceKind::Universal, p, 1).Result, ChainResult::Done);
  constexpr int kMultiple = kWriteMultipleRegisters;
  constexpr int kSingle = kWriteSingleRegister;
  // Error mode and the finish word are single-register writes, and the finish word comes last,
  // after the time stamp.
  const std::vector<std::tuple<int, int>> expected{{kMultiple, kTag.first},
                                                    {kMultiple, kPcSettings.range.first},
                                                    {kMultiple, kPcSettings.coldJunction.first},
                                                    {kMultiple, kOutputWithRange.first},
                                                    {kSingle, kPcSettings.errorMode.first},
                                                    {kMultiple, kCharacteristic.first},
                                                    {kMultiple, kTimestamp.first},
                                                    {kSingle, kFinishWrite.first}};
  EXPECT_EQ(Sent(d), expected);
  const std::vector<std::uint8_t> tag = d.Bytes(kTag);
  // The tag is padded with blanks to sixteen bytes, eight registers.
  EXPECT_EQ(std::string(tag.begin(), tag.end()), "TT-101          ");
  EXPECT_EQ(d.Word(kPcSettings.sensor), 1);
  EXPECT_EQ(d.Word(kPcSettings.connection), 2);
  EXPECT_EQ(d.Bytes(kPcSettings.rangeBegin), (std::vector<std::uint8_t>{0xC2, 0x48, 0x00, 0x00})); // -50.0
  EXPECT_EQ(d.Bytes(kPcSettings.manTemp), (std::vector<std::uint8_t>{0x41, 0xA0, 0x00, 0x00}));    // 20.0
  EXPECT_EQ(d.Word(kPcSettings.output), 0x0109);
  EXPECT_EQ(d.Bytes(kOutputRangeBegin), (std::vector<std::uint8_t>{0x40, 0x80, 0x00, 0x00})); // 4.0
  EXPECT_EQ(d.Word(kPcSettings.errorMode), 3);
  EXPECT_EQ(d.Bytes(kCharacteristic), EncodeCharacteristicBlock(p));
  EXPECT_EQ(d.Bytes(kTimestamp), (std::vector<std::uint8_t>{0, 0, 0, 30}));
  EXPECT_EQ(d.Word(kFinishWrite), kFinishWriteValue);
}

TEST(WriteChain, OldFirmwareWritesTheOutputWithFunction6)
{
  FakeTransmitter d;
  // Firmware 0x01F0 turns the fourth request into a single-register write of the output word. The
  // adjustable range is never written, so the fake has no entry for it.
  TDeviceParams p = SampleParams(DeviceKind::Universal, 0x01F0);
  p.Ausgang = 1;
  ASSERT_EQ(WriteAll(d, DeviceKind::Universal, p, 1).Result, ChainResult::Done);
  EXPECT_EQ(Sent(d)[3], (std::tuple<int, int>{kWriteSingleRegister, kPcSettings.output.first}));
  EXPECT_EQ(d.Word(kPcSettings.output), 0x0101);
  EXPECT_FALSE(d.Registers.contains(kOutputRange.first));
}

TEST(WriteChain, PtAndThermocoupleWriteTheirSubset)
{
  for (DeviceKind kind : {DeviceKind::Pt, DeviceKind::Thermocouple}) {
    FakeTransmitter d;
    // At firmware 0x0300 a Pt or thermocouple device gets no cold junction, characteristic or
    // adjustable range, and its output goes out as one register.
    TDeviceParams p = SampleParams(kind, 0x0300);
    p.Ausgang = 2;
    p.Fehler = 1;
    ASSERT_EQ(WriteAll(d, kind, p, 1).Result, ChainResult::Done);
    const std::vector<std::tuple<int, int>> expected{
        {kWriteMultipleRegisters, kTag.first},          {kWriteMultipleRegisters, kPcSettings.range.first},
        {kWriteSingleRegister, kPcSettings.output.first}, {kWriteSingleRegister, kPcSettings.errorMode.first},
        {kWriteMultipleRegisters, kTimestamp.first},    {kWriteSingleRegister, kFinishWrite.first}};
    EXPECT_EQ(Sent(d), expected);
    // Kennlinie 1 and Ausgang 2 give 0x0102.
    EXPECT_EQ(d.Word(kPcSettings.output), 0x0102);
    EXPECT_EQ(d.Word(kPcSettings.errorMode), 1);
  }
}

TEST(WriteChain, DeviceOnDipSwitchesGetsTheTagOnly)
{
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt}) {
    FakeTransmitter d;
    const TDeviceParams p = SampleParams(kind, 0x0210);
    // With pcMode 0 only the tag is written, for either kind and despite firmware 0x0210, and the
    // chain still ends Done.
    EXPECT_EQ(WriteAll(d, kind, p, 0).Result, ChainResult::Done);
    EXPECT_EQ(Sent(d), (std::vector<std::tuple<int, int>>{{kWriteMultipleRegisters, kTag.first}}));
  }
}

TEST(WriteChain, TagIsSixteenCharacters)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  // EncodeTag always yields sixteen bytes: an empty tag gives sixteen blanks, and fifteen
  // characters get one trailing blank.
  const struct { std::string tag; std::string sent; } cases[] = {
      {"", "                "},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO "},
      {"T1", "T1              "},
  };
  for (const auto& c : cases) {
    p.MessStelle.assign(c.tag);
    const std::vector<std::uint8_t> bytes = EncodeTag(p.MessStelle);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.sent);
  }
}

TEST(WriteChain, ExceptionAnswerFailsTheWrite)
{
  FakeTransmitter d;
  const TDeviceParams p = SampleParams(DeviceKind::Universal, 0x0210);
  int answers = 0;
  const ChainAction end = RunChain(d, StartWrite(p), [&](int step, const ResponseFrame& a) {
    // The third answer, to the cold-junction write of a universal device, is replaced by an
    // exception. The chain fails, and no fourth request is sent.
    if (++answers == 3) {
      const std::vector<std::uint8_t> exception{68, kWriteMultipleRegisters | kExceptionBit, 4, 0, 0};
      return HandleWriteResponse(DeviceKind::Universal, step, {exception.data(), mfException, 5}, p, 1, 0);
    }
    return HandleWriteResponse(DeviceKind::Universal, step, a, p, 1, 0);
  });
  EXPECT_EQ(end.Result, ChainResult::Failed);
  EXPECT_EQ(d.Requests.size(), 3U);
}
