#include "device/TransferChain.h"

#include "device/BigEndian.h"
#include "device/RegisterBlocks.h"

namespace parmix {
namespace {

constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;

bool HasAdjustableOutput(const TDeviceParams& params) { return params.Firmware >= kAdjustableOutputFirmware; }

// A device read keeps a sensor code only if the kind's list offers it (SensorCodeAsRead) and takes
// the connection the catalogue rules give for it (AnschlussAsRead).
void TakeSensor(DeviceKind kind, std::uint8_t code, std::uint8_t connection, TDeviceParams& params)
{
  params.Sensor = SensorCodeAsRead(kind, params.Firmware, code);
  params.Anschluss = AnschlussAsRead(kind, params.Firmware, params.Sensor, connection);
}

std::vector<std::uint8_t> PcRangeBlock(const TDeviceParams& params)
{
  std::vector<std::uint8_t> out;
  PutU16(out, params.Sensor);
  PutU16(out, params.Anschluss);
  PutF32(out, params.MbAnfang);
  PutF32(out, params.MbEnde);
  return out;
}

ModbusRequest OutputRequest(DeviceKind kind, const TDeviceParams& params)
{
  const auto outputWord = static_cast<std::uint16_t>(params.Kennlinie * 256 + params.Ausgang);
  if (kind != DeviceKind::Universal || !HasAdjustableOutput(params))
    return WriteRegister(5200, outputWord);
  std::vector<std::uint8_t> out;
  PutU16(out, outputWord);
  PutF32(out, params.OutAnfang);
  PutF32(out, params.OutEnde);
  return WriteRegisters(5200, out);
}

ModbusRequest TimestampRequest(std::uint32_t timestamp)
{
  std::vector<std::uint8_t> out;
  PutU32(out, timestamp);
  return WriteRegisters(5002, out);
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
  params.LoadStatus = 1;
  params.PcMode = 1;
  if (kind == DeviceKind::Universal) {
    params.OutAnfang = 0.0F;
    params.OutEnde = 10.0F;
  }
}

bool TakeIdentity(DeviceKind kind, const DeviceIdentity& identity, TDeviceParams& params)
{
  const bool accepted = IsAcceptedBy(kind, identity);
  if (!accepted)
    params.LoadStatus = RejectionStatus(identity);
  params.HdrType = identity.DeviceType;
  params.HdrVariant = identity.DeviceVariant;
  params.HdrCodeHigh = identity.DeviceCodeHigh;
  params.HdrCodeLow = identity.DeviceCodeLow;
  params.Firmware = identity.FirmwareVersion;
  return accepted;
}

ChainAction StartRead() { return ChainAction::Send(20, ReadRegisters(3002, 10)); }

ChainAction HandleReadResponse(DeviceKind kind, int step, const ResponseFrame& answer, TDeviceParams& params)
{
  const bool universal = kind == DeviceKind::Universal;
  switch (step) {
  case 20: { // 3002-3011: serial number, device text
    const std::uint8_t* b = answer.RegisterBytes(10);
    if (b == nullptr)
      return ChainAction::Fail();
    params.SerialNo = GetU32(b);
    params.DeviceText = DecodeDeviceText(b + 4, 16);
    return ChainAction::Send(6, ReadRegisters(3028, 2));
  }
  case 6: { // 3028-3029: firmware and its auxiliary word
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return ChainAction::Fail();
    params.Firmware = GetU16(b);
    params.FirmwareAux = GetU16(b + 2);
    return ChainAction::Send(2, ReadRegisters(5100, universal ? 11 : 7));
  }
  case 2: { // 5100-5110 (Pt/thermocouple 5100-5106): the PC settings
    const std::uint8_t* b = answer.RegisterBytes(universal ? 11 : 7);
    if (b == nullptr)
      return ChainAction::Fail();
    TakeSensor(kind, b[1], b[3], params);
    params.MbAnfang = GetF32(b + 4);
    params.MbEnde = GetF32(b + 8);
    params.RangeAux = GetU16(b + 12);
    params.ManTemp = universal ? GetF32(b + 14) : 0.0F;
    params.Ofs2Wire = universal ? GetF32(b + 18) : 0.0F;
    return ChainAction::Send(21, ReadRegisters(5120, 7));
  }
  case 21: { // 5120-5126: the same as set by the DIP switches
    const std::uint8_t* b = answer.RegisterBytes(7);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipSensor = b[1];
    params.DipAnschluss = b[3];
    params.DipMbAnfang = GetF32(b + 4);
    params.DipMbEnde = GetF32(b + 8);
    params.DipRangeAux = GetU16(b + 12);
    params.DipManTemp = 0.0F;
    params.DipOfs2Wire = 0.0F;
    const bool adjustable = universal && HasAdjustableOutput(params);
    return ChainAction::Send(3, ReadRegisters(5200, adjustable ? 5 : 1));
  }
  case 3: { // 5200: characteristic (high byte) and output (low byte); 5201-5204 adjustable range
    const bool adjustable = universal && HasAdjustableOutput(params);
    const std::uint8_t* b = answer.RegisterBytes(adjustable ? 5 : 1);
    if (b == nullptr)
      return ChainAction::Fail();
    params.Kennlinie = b[0];
    params.Ausgang = b[1];
    if (adjustable) {
      params.OutAnfang = GetF32(b + 2);
      params.OutEnde = GetF32(b + 6);
    }
    return ChainAction::Send(4, ReadRegisters(5206, 2));
  }
  case 4: { // 5206-5207: auxiliary word, error behaviour
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return ChainAction::Fail();
    params.OutputAux = GetU16(b);
    params.Fehler = b[3];
    if (universal)
      return ChainAction::Send(18, ReadRegisters(5300, kKlBlockRegisters));
    return ChainAction::Send(22, ReadRegisters(5220, 1));
  }
  case 18: { // 5300-5378: the editable characteristic
    if (!universal)
      return ChainAction::Fail();
    const std::uint8_t* b = answer.RegisterBytes(kKlBlockRegisters);
    if (b == nullptr)
      return ChainAction::Fail();
    DecodeCharacteristicBlock(b, params);
    return ChainAction::Send(22, ReadRegisters(5220, 1));
  }
  case 22: { // 5220: DIP copy of 5200
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipKennlinie = b[0];
    params.DipAusgang = b[1];
    return ChainAction::Send(23, ReadRegisters(5226, 2));
  }
  case 23: { // 5226-5227: DIP copies of 5206-5207
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return ChainAction::Fail();
    params.DipOutputAux = GetU16(b);
    params.DipFehler = b[3];
    return ChainAction::Send(5, ReadRegisters(5150, 8));
  }
  case 5: { // 5150-5157: measuring-point tag
    const std::uint8_t* b = answer.RegisterBytes(8);
    if (b == nullptr)
      return ChainAction::Fail();
    params.MessStelle = DecodeTag(b, 16);
    return ChainAction::Send(24, ReadRegisters(20, 3));
  }
  case 24: { // 20-22: information word, PC mode
    const std::uint8_t* b = answer.RegisterBytes(3);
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

ChainAction StartWrite(const TDeviceParams& params) { return ChainAction::Send(7, WriteRegisters(5150, EncodeTag(params.MessStelle))); }

ChainAction HandleWriteResponse(DeviceKind kind, int step, const ResponseFrame& answer, const TDeviceParams& params,
                                std::uint8_t devicePcMode, std::uint32_t timestamp)
{
  if (!answer.IsRegularAnswer())
    return ChainAction::Fail();
  const bool universal = kind == DeviceKind::Universal;
  switch (step) {
  case 7: // the tag is written; a device on its DIP switches takes nothing more
    if (devicePcMode != 1)
      return ChainAction::Finish();
    return ChainAction::Send(universal ? 8 : 9, WriteRegisters(5100, PcRangeBlock(params)));
  case 8: {
    if (!universal)
      return ChainAction::Fail();
    std::vector<std::uint8_t> out;
    PutF32(out, params.ManTemp);
    PutF32(out, params.Ofs2Wire);
    return ChainAction::Send(9, WriteRegisters(5107, out));
  }
  case 9:
    return ChainAction::Send(10, OutputRequest(kind, params));
  case 10:
    return ChainAction::Send(11, WriteRegister(5207, params.Fehler));
  case 11:
    if (universal)
      return ChainAction::Send(25, WriteRegisters(5300, EncodeCharacteristicBlock(params)));
    return ChainAction::Send(12, TimestampRequest(timestamp));
  case 25:
    if (!universal)
      return ChainAction::Fail();
    return ChainAction::Send(12, TimestampRequest(timestamp));
  case 12:
    return ChainAction::Send(13, WriteRegister(8212, 0x0043));
  case 13:
    return ChainAction::Finish();
  default:
    return ChainAction::Fail();
  }
}

} // namespace parmix
