/*
 * Tests the chain that reads a transmitter's settings into TDeviceParams, run against a
 * FakeTransmitter whose registers are filled by name. UniversalDevice fills every block a read
 * touches. ReadAll drives StartRead and HandleReadResponse through RunChain. BlocksRead turns the
 * recorded requests back into register blocks, so the tests can check which blocks were asked for
 * and in what order. The cases cover request order per device kind and firmware, how codes and
 * values are decoded and checked, and how exception, short, mismatched or unknown-step answers
 * fail the chain.
 */
#include "FakeTransmitter.h"

#include "DeviceParams.h"
#include "device/RegisterBlocks.h"
#include "device/TransferChain.h"

#include <gtest/gtest.h>

#include <utility>

using namespace parmix;

namespace {

// A universal transmitter with firmware 0x0210: Pt 1000, 2-wire, -50 ... 150 °C, 4 ... 20 mA falling.
FakeTransmitter UniversalDevice(std::uint16_t firmware = 0x0210)
{
  FakeTransmitter d;
  // Ten registers. The first four bytes, read big-endian, give the serial number 0x0001E240 =
  // 123456. The rest is device text that ends at the zero byte, so the trailing x's must never
  // reach DeviceText.
  d.SetBytes(kSerialAndText, {0x00, 0x01, 0xE2, 0x40, 'K', 'V', '7', '3', '0', '0', '0', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'});
  d.Word(kFirmwareVersion) = firmware;
  // kFirmware spans two registers: the firmware word and the one after it, which the read keeps as
  // FirmwareAux.
  d.Registers[kFirmware.first + 1] = 0x1370; // the auxiliary word
  d.Word(kPcSettings.sensor) = 1;     // Pt 1000
  d.Word(kPcSettings.connection) = 2; // 2-wire
  d.SetSingle(kPcSettings.rangeBegin, -50.0F);
  d.SetSingle(kPcSettings.rangeEnd, 150.0F);
  d.Word(kPcSettings.rangeAux) = 251;
  d.SetSingle(kPcSettings.manTemp, 20.0F);
  d.SetSingle(kPcSettings.ofs2Wire, 1.5F);
  // The DIP block gets numbers that differ from the PC block's, so a read that takes one for the
  // other fails. Its cold-junction and line-resistance values are set only to show that they are
  // dropped.
  d.Word(kDipSettings.sensor) = 4;
  d.Word(kDipSettings.connection) = 1;
  d.SetSingle(kDipSettings.rangeBegin, 0.0F);
  d.SetSingle(kDipSettings.rangeEnd, 400.0F);
  d.Word(kDipSettings.rangeAux) = 252;
  d.SetSingle(kDipSettings.manTemp, 33.0F);
  d.SetSingle(kDipSettings.ofs2Wire, 44.0F);
  d.Word(kPcSettings.output) = 0x0101; // falling, 4 ... 20 mA
  d.SetSingle(kOutputRangeBegin, 4.0F);
  d.SetSingle(kOutputRangeEnd, 12.0F);
  // outputAux covers two registers; only its first is set here, because the second is the error
  // mode written just after.
  d.Registers[kPcSettings.outputAux.first] = 253;
  d.Word(kPcSettings.errorMode) = 2;
  // In an output word the high byte is the characteristic and the low byte the output. So 0x0101
  // decodes to Kennlinie 1 and Ausgang 1, and 0x0002 to DipKennlinie 0 and DipAusgang 2.
  d.Word(kDipSettings.output) = 0x0002;
  d.Registers[kDipSettings.outputAux.first] = 254;
  d.Word(kDipSettings.errorMode) = 1;
  // The characteristic block is encoded from the universal defaults with only code and signal
  // changed. The decoded points can then be compared with DefaultParams, while KlCode and KlSignal
  // show that the block was actually decoded.
  TDeviceParams klSource = DefaultParams(DeviceKind::Universal);
  klSource.KlCode = 7;
  klSource.KlSignal = 1;
  d.SetBytes(kCharacteristic, EncodeCharacteristicBlock(klSource));
  // Sixteen bytes for eight registers. The leading blank and the trailing blank and tab are
  // trimmed, and the zero ends the text before the z's.
  d.SetBytes(kTag, {' ', 'T', 'T', ' ', '1', '0', '1', ' ', '\t', 0, 'z', 'z', 'z', 'z', 'z', 'z'});
  // Four bytes of information word, then one register of PC mode, giving Info20 0x12345678 and
  // PcMode 1.
  d.SetBytes(kInfoAndPcMode, {0x12, 0x34, 0x56, 0x78, 0x00, 0x01});
  return d;
}

// The block every request reads.
std::vector<RegisterBlock> BlocksRead(const FakeTransmitter& d)
{
  std::vector<RegisterBlock> out;
  // Every request the fake received must be a read of holding registers. Its first four data bytes
  // are the start register and the count, each big-endian; for example 0x13 0xEC 0x00 0x0B gives
  // {5100, 11}.
  for (const ModbusRequest& r : d.Requests) {
    EXPECT_EQ(r.Function, kReadHoldingRegisters);
    out.push_back({static_cast<std::uint16_t>((r.Data[0] << 8) | r.Data[1]), static_cast<std::uint16_t>((r.Data[2] << 8) | r.Data[3])});
  }
  return out;
}

// Runs the whole read chain from StartRead. Each answer, with the step number the chain gave it,
// goes to HandleReadResponse, which decodes it into p and returns the chain's next action; the
// final action is returned.
ChainAction ReadAll(FakeTransmitter& d, DeviceKind kind, TDeviceParams& p)
{
  return RunChain(d, StartRead(), [&](int step, const ResponseFrame& a) { return HandleReadResponse(kind, step, a, p); });
}

} // namespace

TEST(ReadChain, UniversalReadsEveryBlockInOrder)
{
  FakeTransmitter d = UniversalDevice();
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  EXPECT_EQ(ReadAll(d, DeviceKind::Universal, p).Result, ChainResult::Done);

  // At firmware 0x0210 the output and its adjustable range come as one five-register block,
  // followed by the PC output auxiliary words. The characteristic is read between the PC and DIP
  // output blocks, and the tag and information word come last.
  const std::vector<RegisterBlock> expected{kSerialAndText,        kFirmware,         kPcSettings.universalBlock,
                                            kDipSettings.ptTcBlock, kOutputWithRange,  kPcSettings.outputAux,
                                            kCharacteristic,        kDipSettings.output, kDipSettings.outputAux,
                                            kTag,                   kInfoAndPcMode};
  EXPECT_EQ(BlocksRead(d), expected);
  EXPECT_EQ(p.SerialNo, 123456U);
  EXPECT_EQ(p.DeviceText.text(), "KV73000");
  EXPECT_EQ(p.Firmware, 0x0210);
  EXPECT_EQ(p.FirmwareAux, 0x1370);
  EXPECT_EQ(p.Sensor, 1);
  EXPECT_EQ(p.Anschluss, 2);
  EXPECT_EQ(p.MbAnfang, -50.0F);
  EXPECT_EQ(p.MbEnde, 150.0F);
  EXPECT_EQ(p.RangeAux, 251);
  EXPECT_EQ(p.ManTemp, 20.0F);
  EXPECT_EQ(p.Ofs2Wire, 1.5F);
  EXPECT_EQ(p.DipSensor, 4);
  EXPECT_EQ(p.DipAnschluss, 1);
  EXPECT_EQ(p.DipMbEnde, 400.0F);
  EXPECT_EQ(p.DipRangeAux, 252);
  EXPECT_EQ(p.DipManTemp, 0.0F); // the DIP block's cold junction and line resistance are not kept
  EXPECT_EQ(p.DipOfs2Wire, 0.0F);
  EXPECT_EQ(p.Kennlinie, 1);
  EXPECT_EQ(p.Ausgang, 1);
  EXPECT_EQ(p.OutAnfang, 4.0F);
  EXPECT_EQ(p.OutEnde, 12.0F);
  EXPECT_EQ(p.OutputAux, 253);
  EXPECT_EQ(p.Fehler, 2);
  EXPECT_EQ(p.KlCode, 7);
  EXPECT_EQ(p.KlSignal, 1);
  EXPECT_EQ(p.KlPunkte, DefaultParams(DeviceKind::Universal).KlPunkte);
  EXPECT_EQ(p.DipKennlinie, 0);
  EXPECT_EQ(p.DipAusgang, 2);
  EXPECT_EQ(p.DipOutputAux, 254);
  EXPECT_EQ(p.DipFehler, 1);
  EXPECT_EQ(p.MessStelle.text(), "TT 101"); // blanks and control characters trimmed at both ends
  EXPECT_EQ(p.Info20, 0x12345678U);
  EXPECT_EQ(p.PcMode, 1);
}

TEST(ReadChain, OldFirmwareReadsOneOutputRegisterAndKeepsTheAdjustableRange)
{
  // Firmware 0x01F0 makes the fifth request the single output register instead of the
  // five-register block with the adjustable range.
  FakeTransmitter d = UniversalDevice(0x01F0);
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  ResetForDeviceRead(p, DeviceKind::Universal);
  ASSERT_EQ(ReadAll(d, DeviceKind::Universal, p).Result, ChainResult::Done);
  EXPECT_EQ(BlocksRead(d)[4], kPcSettings.output);
  // After the reset the range holds 0 and 10; the device's 4 and 12 are never read, so those
  // values remain.
  EXPECT_EQ(p.OutAnfang, 0.0F);
  EXPECT_EQ(p.OutEnde, 10.0F);
}

TEST(ReadChain, UniversalSensorValidation)
{
  struct Case { std::uint16_t firmware; std::uint16_t code; std::uint16_t connection; int sensor; int anschluss; };
  const Case cases[] = {
      {0x0210, 200, 1, 0, 1},   // unknown code: the first offered sensor (Pt 100)
      {0x0200, 0, 1, 14, 1},    // firmware 0x200 offers no Pt: the first offered is thermocouple B
      {0x0210, 6, 0, 6, 2},     // mV input: always 2-wire
      {0x0210, 8, 0, 8, 3},     // potentiometer: always 3
      {0x0100, 24, 1, 24, 1},   // KTY offered below 409
  };
  // Each case starts from a fresh device at its firmware and overwrites only the sensor and
  // connection codes. The expected values are the code the read settles on and the connection it
  // forces or keeps.
  for (const Case& c : cases) {
    FakeTransmitter d = UniversalDevice(c.firmware);
    d.Word(kPcSettings.sensor) = c.code;
    d.Word(kPcSettings.connection) = c.connection;
    TDeviceParams p = DefaultParams(DeviceKind::Universal);
    ASSERT_EQ(ReadAll(d, DeviceKind::Universal, p).Result, ChainResult::Done);
    EXPECT_EQ(p.Sensor, c.sensor) << "code " << c.code;
    EXPECT_EQ(p.Anschluss, c.anschluss) << "code " << c.code;
  }
}

TEST(ReadChain, CharacteristicMarkerEndsTheTable)
{
  FakeTransmitter d = UniversalDevice();
  TDeviceParams source = DefaultParams(DeviceKind::Universal);
  std::vector<std::uint8_t> block = EncodeCharacteristicBlock(source);
  // Points start at byte 26 and take six bytes each, two for X and four for the value. Byte 26 + 6
  // * 7 = 68 therefore starts the eighth point, index 7.
  std::copy(kKlEndMarker.begin(), kKlEndMarker.end(), block.begin() + 26 + 6 * 7); // 8th point
  d.SetBytes(kCharacteristic, block);
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  ASSERT_EQ(ReadAll(d, DeviceKind::Universal, p).Result, ChainResult::Done);
  // Points before the marker come through unchanged: the first still has X = -200, and the seventh
  // equals the source.
  EXPECT_EQ(p.KlPunkte[0].X, -200);
  EXPECT_EQ(p.KlPunkte[6], source.KlPunkte[6]);
  // From the marker on, every remaining point reads as X 0 with the end-marker value, whatever the
  // block held after it.
  for (int i = 7; i < kKlPunkteCount; ++i)
    EXPECT_EQ(p.KlPunkte[i], (TKlPunkt{0, KlEndMarkerValue()})) << i;
}

TEST(ReadChain, PtAndThermocoupleSkipTheCharacteristicAndCheckTheirCodes)
{
  struct Case { DeviceKind kind; std::uint16_t code; std::uint16_t connection; int sensor; int anschluss; };
  const Case cases[] = {
      {DeviceKind::Pt, 9, 2, 9, 2},           // Pt 200, 2-wire
      {DeviceKind::Pt, 2, 3, 0, 0},           // Ni 100 is no Pt code; connection 3 is not in the list
      {DeviceKind::Thermocouple, 53, 1, 53, 1}, // type A, external compensation kept
      {DeviceKind::Thermocouple, 0, 2, 0, 2},   // 0 is no thermocouple code: stays 0
  };
  for (const Case& c : cases) {
    // Firmware 0x0105 for both kinds. The expected list has no characteristic, reads the
    // seven-register Pt/thermocouple blocks, and reads the output as a single register.
    FakeTransmitter d = UniversalDevice(0x0105);
    d.Word(kPcSettings.sensor) = c.code;
    d.Word(kPcSettings.connection) = c.connection;
    TDeviceParams p = DefaultParams(c.kind);
    // ManTemp is set to 5 before the read. The seven-register block ends at 5106, before the
    // cold-junction temperature, yet the read leaves ManTemp at 0: neither the 5 nor the device's
    // 20.
    p.ManTemp = 5.0F;
    ASSERT_EQ(ReadAll(d, c.kind, p).Result, ChainResult::Done);
    const std::vector<RegisterBlock> expected{kSerialAndText,      kFirmware,          kPcSettings.ptTcBlock, kDipSettings.ptTcBlock,
                                              kPcSettings.output,  kPcSettings.outputAux, kDipSettings.output, kDipSettings.outputAux,
                                              kTag,                kInfoAndPcMode};
    EXPECT_EQ(BlocksRead(d), expected);
    EXPECT_EQ(p.Sensor, c.sensor);
    EXPECT_EQ(p.Anschluss, c.anschluss);
    EXPECT_EQ(p.ManTemp, 0.0F);
    // The characteristic points stay at the kind's defaults, since that block is never requested.
    EXPECT_EQ(p.KlPunkte, DefaultParams(c.kind).KlPunkte);
  }
}

TEST(ReadChain, ShortOrExceptionAnswersStopTheChainWithoutReadingBeyond)
{
  // For every step: an exception answer, and an answer one register short, fail the chain.
  for (int failAt = 0; failAt < 11; ++failAt) {
    // failAt runs over all eleven answers of a universal read. For each one, both forms of bad
    // answer are tried on a fresh device and record.
    for (bool exception : {true, false}) {
      FakeTransmitter d = UniversalDevice();
      TDeviceParams p = DefaultParams(DeviceKind::Universal);
      int answered = 0;
      const ChainAction end = RunChain(d, StartRead(), [&](int step, const ResponseFrame& a) {
        // Answers before failAt are the fake's real ones and are decoded normally, so the chain
        // reaches the failing step with everything before it taken.
        if (answered++ != failAt)
          return HandleReadResponse(DeviceKind::Universal, step, a, p);
        std::vector<std::uint8_t> bad;
        if (exception) {
          // Exception answer: the function code with the exception bit set, marked mfException in
          // the ResponseFrame.
          bad = {68, kReadHoldingRegisters | kExceptionBit, 2, 0, 0};
        } else {
          // Dropping the last four bytes removes the final register's two data bytes and the two
          // CRC bytes.
          bad.assign(a.Frame, a.Frame + a.Length - 4); // one register and the CRC short
          // The byte count at index 2 is lowered by two, so the frame agrees with itself but holds
          // one register fewer than the step asked for.
          bad[2] = static_cast<std::uint8_t>(bad[2] - 2);
          // Two zero bytes put a CRC-length tail back after the shortened data.
          bad.push_back(0);
          bad.push_back(0);
        }
        // The ResponseFrame is built from the data pointer, the flags and the length, in that
        // order.
        const ResponseFrame shortAnswer{bad.data(), exception ? mfException : 0, static_cast<int>(bad.size())};
        return HandleReadResponse(DeviceKind::Universal, step, shortAnswer, p);
      });
      EXPECT_EQ(end.Result, ChainResult::Failed) << "step index " << failAt;
    }
  }
}

TEST(ReadChain, UnknownStepStopsTheChain)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  // A copy used to show that a failing unknown step changes nothing in p.
  const TDeviceParams before = p;
  const std::vector<std::uint8_t> frame{68, kReadHoldingRegisters, 2, 0, 1, 0, 0};
  // Step numbers are the chain's own identifiers, not positions. 1 for a universal device and 18
  // for Pt match none of their read steps, so even a well-formed one-register answer fails.
  EXPECT_EQ(HandleReadResponse(DeviceKind::Universal, 1, {frame.data(), 0, 7}, p).Result, ChainResult::Failed);
  EXPECT_EQ(HandleReadResponse(DeviceKind::Pt, 18, {frame.data(), 0, 7}, p).Result, ChainResult::Failed);
  EXPECT_EQ(p, before);
}

TEST(ReadChain, ResetBeforeReadAndIdentityCopy)
{
  TDeviceParams p = DefaultParams(DeviceKind::Pt);
  p.OutEnde = 20.0F;
  ResetForDeviceRead(p, DeviceKind::Pt);
  // The reset puts in HdrType 255, all ones for Info20 and an empty tag.
  EXPECT_EQ(p.HdrType, 255);
  EXPECT_EQ(p.Info20, 0xFFFFFFFFU);
  EXPECT_EQ(p.MessStelle.Length, 0);
  EXPECT_EQ(p.OutEnde, 20.0F); // the Pt read leaves the adjustable range alone

  // The identity's second field, 0x82, becomes HdrVariant and its fifth, 0x0210, becomes Firmware.
  // For a universal device TakeIdentity still refuses it, returning false and setting LoadStatus
  // 2.
  DeviceIdentity special{2, 0x82, 0, 32, 0x0210, 1};
  EXPECT_FALSE(TakeIdentity(DeviceKind::Universal, special, p));
  EXPECT_EQ(p.LoadStatus, 2);
  EXPECT_EQ(p.HdrVariant, 0x82);
  EXPECT_EQ(p.Firmware, 0x0210);
  DeviceIdentity pt{2, 2, 0, 32, 0x0105, 1};
  // The same Pt identity is refused for a thermocouple device, with LoadStatus 0. It is accepted
  // for a Pt device, where LoadStatus keeps the 1 set beforehand.
  EXPECT_FALSE(TakeIdentity(DeviceKind::Thermocouple, pt, p));
  EXPECT_EQ(p.LoadStatus, 0);
  p.LoadStatus = 1;
  EXPECT_TRUE(TakeIdentity(DeviceKind::Pt, pt, p));
  EXPECT_EQ(p.LoadStatus, 1);
}

TEST(ReadChain, AnswerWithAnotherRegisterCountIsNotTaken)
{
  // A late answer to an earlier request (here: 3 registers where 2 were asked) must not be decoded.
  FakeTransmitter d = UniversalDevice();
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  // Eleven bytes: a three-byte header, six data bytes for three registers, and two CRC bytes. The
  // first four data bytes equal the firmware block's real contents.
  const std::vector<std::uint8_t> longer{68, kReadHoldingRegisters, 6, 0x02, 0x10, 0x13, 0x70, 0x00, 0x05, 0, 0};
  // Step 6 expects two registers, so the three-register answer fails, and Firmware keeps 0x9999
  // instead of taking 0x0210.
  EXPECT_EQ(HandleReadResponse(DeviceKind::Universal, 6, {longer.data(), 0, 11}, p).Result, ChainResult::Failed);
  EXPECT_EQ(p.Firmware, 0x9999);
}
