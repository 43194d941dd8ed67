/*
 * Runs the transmitter's read and write chains as state machines keyed by step code. The caller
 * sends the request from StartRead or StartWrite, then passes each answer with its step to the
 * matching handler until the result is Done or Failed. The read fills params register block by
 * register block; the write sends params' values. ResetForDeviceRead sets the record's marker
 * values, and TakeIdentity copies the identity in and decides acceptance. Which blocks take part
 * depends on whether the kind is Universal and whether the firmware is 0x200 or later.
 */
#include "device/TransferChain.h"

#include "device/BigEndian.h"
#include "device/RegisterBlocks.h"
#include "device/TransmitterRegisters.h"

namespace parmix {
namespace {

constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;

// Both the read (steps 21 and 3) and the write (OutputRequest) use this test, so the read relies
// on Firmware having been taken in step 6 first.
bool HasAdjustableOutput(const TDeviceParams& params) { return params.Firmware >= kAdjustableOutputFirmware; }

// A device read keeps a sensor code only if the kind's list offers it (SensorCodeAsRead) and takes
// the connection the catalogue rules give for it (AnschlussAsRead).
void TakeSensor(DeviceKind kind, std::uint8_t code, std::uint8_t connection, TDeviceParams& params)
{
  // Sensor is set first because AnschlussAsRead works from the sensor code that was already
  // filtered.
  params.Sensor = SensorCodeAsRead(kind, params.Firmware, code);
  params.Anschluss = AnschlussAsRead(kind, params.Firmware, params.Sensor, connection);
}

// The input block a kind holds: the universal transmitter's runs on to the line resistance.
RegisterBlock InputBlock(const SettingsRegisters& settings, bool universal)
{
  return universal ? settings.universalBlock : settings.ptTcBlock;
}

std::vector<std::uint8_t> PcRangeBlock(const TDeviceParams& params)
{
  // 12 bytes, six registers: sensor and connection as words, then range start and end as singles.
  std::vector<std::uint8_t> out;
  PutU16(out, params.Sensor);
  PutU16(out, params.Anschluss);
  PutF32(out, params.MbAnfang);
  PutF32(out, params.MbEnde);
  return out;
}

ModbusRequest OutputRequest(DeviceKind kind, const TDeviceParams& params)
{
  // The characteristic goes in the high byte and the output in the low byte: Kennlinie 2 with
  // Ausgang 3 gives 0x0203, the layout read step 3 takes apart.
  const auto outputWord = static_cast<std::uint16_t>(params.Kennlinie * 256 + params.Ausgang);
  if (kind != DeviceKind::Universal || !HasAdjustableOutput(params))
    return WriteRegister(kPcSettings.output, outputWord);
  // With an adjustable output, 10 bytes carry the output word followed by the range start and end,
  // matching kOutputWithRange as step 3 reads it.
  std::vector<std::uint8_t> out;
  PutU16(out, outputWord);
  PutF32(out, params.OutAnfang);
  PutF32(out, params.OutEnde);
  return WriteRegisters(kOutputWithRange, out);
}

ModbusRequest TimestampRequest(std::uint32_t timestamp)
{
  std::vector<std::uint8_t> out;
  PutU32(out, timestamp);
  return WriteRegisters(kTimestamp, out);
}

} // namespace

void ResetForDeviceRead(TDeviceParams& params, DeviceKind kind)
{
  params.HdrType = params.HdrVariant = params.HdrCodeLow = params.HdrCodeHigh = 255;
  params.MessStelle = ShortString15{};
  params.Info20 = 0xFFFFFFFF;
  params.SpareLong = 0xFFFFFFFF;
  params.SpareLong2 = 0;
  params.SerialNo = 0;
  params.DeviceText = ShortString15{};
  params.Firmware = 0;
  params.FirmwareAux = 0;
  // LoadStatus starts at 1, which LoadStatusText tells as a communication error.
  params.LoadStatus = 1;
  params.PcMode = 1;
  // Only the universal kind gets the default output range 0 to 10; step 3 replaces it only when
  // the output is adjustable.
  if (kind == DeviceKind::Universal) {
    params.OutAnfang = 0.0F;
    params.OutEnde = 10.0F;
  }
}

bool TakeIdentity(DeviceKind kind, const DeviceIdentity& identity, TDeviceParams& params)
{
  const bool accepted = IsAcceptedBy(kind, identity);
  // A device that is not accepted still has its identity copied, so the record shows what
  // answered.
  if (!accepted)
    params.LoadStatus = RejectionStatus(identity);
  params.HdrType = identity.DeviceType;
  params.HdrVariant = identity.DeviceVariant;
  params.HdrCodeHigh = identity.DeviceCodeHigh;
  params.HdrCodeLow = identity.DeviceCodeLow;
  // Step 6 of the read later replaces this with the kFirmware register.
  params.Firmware = identity.FirmwareVersion;
  return accepted;
}

ChainAction StartRead() { return ChainAction::Send(20, ReadRegisters(kSerialAndText)); }

ChainAction HandleReadResponse(DeviceKind kind, int step, const ResponseFrame& answer, TDeviceParams& params)
{
  const bool universal = kind == DeviceKind::Universal;
  // The step codes run 20, 6, 2, 21, 3, 4, then 18 for universal only, then 22, 23, 5, 24; an
  // unknown code fails the read.
  switch (step) {
  case 20: { // serial number, device text
    const std::uint8_t* b = answer.RegisterBytes(kSerialAndText);
    if (b == nullptr)
      return ChainAction::Fail();
    params.SerialNo = GetU32(b);
    // The device text follows the 4 serial-number bytes.
    params.DeviceText = DecodeDeviceText(b + 4, 16);
    return ChainAction::Send(6, ReadRegisters(kFirmware));
  }
  case 6: { // firmware and its auxiliary word
    const std::uint8_t* b = answer.RegisterBytes(kFirmware);
    if (b == nullptr)
      return ChainAction::Fail();
    params.Firmware = GetU16(b);
    params.FirmwareAux = GetU16(b + 2);
    return ChainAction::Send(2, ReadRegisters(InputBlock(kPcSettings, universal)));
  }
  case 2: { // the PC settings
    const std::uint8_t* b = answer.RegisterBytes(InputBlock(kPcSettings, universal));
    if (b == nullptr)
      return ChainAction::Fail();
    // Sensor code and connection sit in the low bytes of the block's first two registers.
    TakeSensor(kind, b[1], b[3], params);
    params.MbAnfang = GetF32(b + 4);
    params.MbEnde = GetF32(b + 8);
    params.RangeAux = GetU16(b + 12);
    // Only the universal block is long enough for the cold-junction temperature and the two-wire
    // offset; other kinds get 0.
    params.ManTemp = universal ? GetF32(b + 14) : 0.0F;
    params.Ofs2Wire = universal ? GetF32(b + 18) : 0.0F;
    return ChainAction::Send(21, ReadRegisters(kDipSettings.ptTcBlock));
  }
  case 21: { // the same as set by the DIP switches, up to the range's auxiliary word
    const std::uint8_t* b = answer.RegisterBytes(kDipSettings.ptTcBlock);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipSensor = b[1];
    params.DipAnschluss = b[3];
    params.DipMbAnfang = GetF32(b + 4);
    params.DipMbEnde = GetF32(b + 8);
    params.DipRangeAux = GetU16(b + 12);
    // The DIP block is read only up to the auxiliary word, so its two values are set to 0 for
    // every kind.
    params.DipManTemp = 0.0F;
    params.DipOfs2Wire = 0.0F;
    const bool adjustable = universal && HasAdjustableOutput(params);
    // Step 3 works out the same condition again to find the block it expects, so both places must
    // stay alike.
    return ChainAction::Send(3, ReadRegisters(adjustable ? kOutputWithRange : kPcSettings.output));
  }
  case 3: { // characteristic (high byte) and output (low byte); the adjustable range
    const bool adjustable = universal && HasAdjustableOutput(params);
    const std::uint8_t* b = answer.RegisterBytes(adjustable ? kOutputWithRange : kPcSettings.output);
    if (b == nullptr)
      return ChainAction::Fail();
    params.Kennlinie = b[0];
    params.Ausgang = b[1];
    if (adjustable) {
      params.OutAnfang = GetF32(b + 2);
      params.OutEnde = GetF32(b + 6);
    }
    return ChainAction::Send(4, ReadRegisters(kPcSettings.outputAux));
  }
  case 4: { // auxiliary word, error behaviour
    const std::uint8_t* b = answer.RegisterBytes(kPcSettings.outputAux);
    if (b == nullptr)
      return ChainAction::Fail();
    params.OutputAux = GetU16(b);
    params.Fehler = b[3];
    // Universal kinds add step 18 for the characteristic; others go straight on to step 22.
    if (universal)
      return ChainAction::Send(18, ReadRegisters(kCharacteristic));
    return ChainAction::Send(22, ReadRegisters(kDipSettings.output));
  }
  case 18: { // the editable characteristic
    // Step 18 is sent only for the universal kind; another kind arriving here fails.
    if (!universal)
      return ChainAction::Fail();
    const std::uint8_t* b = answer.RegisterBytes(kCharacteristic);
    if (b == nullptr)
      return ChainAction::Fail();
    DecodeCharacteristicBlock(b, params);
    return ChainAction::Send(22, ReadRegisters(kDipSettings.output));
  }
  case 22: { // DIP copy of the characteristic and output
    const std::uint8_t* b = answer.RegisterBytes(kDipSettings.output);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipKennlinie = b[0];
    params.DipAusgang = b[1];
    return ChainAction::Send(23, ReadRegisters(kDipSettings.outputAux));
  }
  case 23: { // DIP copies of the auxiliary word and error behaviour
    const std::uint8_t* b = answer.RegisterBytes(kDipSettings.outputAux);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipOutputAux = GetU16(b);
    params.DipFehler = b[3];
    return ChainAction::Send(5, ReadRegisters(kTag));
  }
  case 5: { // measuring-point tag
    const std::uint8_t* b = answer.RegisterBytes(kTag);
    if (b == nullptr)
      return ChainAction::Fail();
    params.MessStelle = DecodeTag(b, 16);
    return ChainAction::Send(24, ReadRegisters(kInfoAndPcMode));
  }
  case 24: { // information word, PC mode
    const std::uint8_t* b = answer.RegisterBytes(kInfoAndPcMode);
    if (b == nullptr)
      return ChainAction::Fail();
    params.Info20 = GetU32(b);
    params.PcMode = GetU16(b + 4);
    return ChainAction::Finish();
  }
  default:
    return ChainAction::Fail();
  }
}

ChainAction StartWrite(const TDeviceParams& params) { return ChainAction::Send(7, WriteRegisters(kTag, EncodeTag(params.MessStelle))); }

ChainAction HandleWriteResponse(DeviceKind kind, int step, const ResponseFrame& answer, const TDeviceParams& params,
                                std::uint8_t devicePcMode, std::uint32_t timestamp)
{
  // The answers to writes are only checked for being regular; their contents are not read.
  if (!answer.IsRegularAnswer())
    return ChainAction::Fail();
  const bool universal = kind == DeviceKind::Universal;
  switch (step) {
  case 7: // the tag is written; a device on its DIP switches takes nothing more
    // devicePcMode comes from the identity read; anything other than 1 means DIP switches, so only
    // the tag is written.
    if (devicePcMode != 1)
      return ChainAction::Finish();
    // Universal kinds go through step 8 for the cold-junction values; other kinds go on to step 9.
    return ChainAction::Send(universal ? 8 : 9, WriteRegisters(kPcSettings.range, PcRangeBlock(params)));
  case 8: {
    if (!universal)
      return ChainAction::Fail();
    std::vector<std::uint8_t> out;
    PutF32(out, params.ManTemp);
    PutF32(out, params.Ofs2Wire);
    return ChainAction::Send(9, WriteRegisters(kPcSettings.coldJunction, out));
  }
  case 9:
    return ChainAction::Send(10, OutputRequest(kind, params));
  case 10:
    return ChainAction::Send(11, WriteRegister(kPcSettings.errorMode, params.Fehler));
  case 11:
    // Universal kinds write the characteristic as step 25 before the timestamp.
    if (universal)
      return ChainAction::Send(25, WriteRegisters(kCharacteristic, EncodeCharacteristicBlock(params)));
    return ChainAction::Send(12, TimestampRequest(timestamp));
  case 25:
    if (!universal)
      return ChainAction::Fail();
    return ChainAction::Send(12, TimestampRequest(timestamp));
  case 12:
    // The finish mark follows the timestamp, and the answer to it ends the chain at step 13.
    return ChainAction::Send(13, WriteRegister(kFinishWrite, kFinishWriteValue));
  case 13:
    return ChainAction::Finish();
  default:
    return ChainAction::Fail();
  }
}

} // namespace parmix
