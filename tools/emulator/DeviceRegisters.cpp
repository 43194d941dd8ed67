/*
 * Builds the emulated transmitter's identity and register map from the emulator options.
 * MakeDeviceSetup picks the configuration: the given parameters, else a data set applied over
 * DefaultConfiguration, else the defaults alone. It then lays the firmware and serial overrides
 * and the identity bytes on top. BuildDeviceRegisters turns that setup into a RegisterMap. It
 * defines each register block with its access rights and fills it from the PC and DIP copies of
 * the parameters. Blocks that exist only on the universal kind are added only for it.
 */
#include "DeviceRegisters.h"

#include "DataSetImage.h"

#include <array>
#include <stdexcept>
#include <string>

namespace parmix::emulator {

namespace {

constexpr std::uint32_t kDefaultSerial = 100001;
// Universal devices get the output-range registers only from this firmware on.
constexpr std::uint16_t kFirmwareWithOutputRange = 0x200;
// End marker of the characteristic block: X = 0, Y pattern 0x7CF0BDC2.
constexpr std::array<std::uint8_t, 6> kKlMarker{0x00, 0x00, 0x7C, 0xF0, 0xBD, 0xC2};

// Texts longer than 16 bytes are cut off. "DEMO" padded with ' ' gives DEMO followed by 12 blanks.
std::array<std::uint8_t, 16> TextBytes(const std::string& text, std::uint8_t pad)
{
  std::array<std::uint8_t, 16> bytes{};
  bytes.fill(pad);
  for (std::size_t i = 0; i < text.size() && i < bytes.size(); ++i)
    bytes[i] = static_cast<std::uint8_t>(text[i]);
  return bytes;
}

// The DIP block mirrors the PC block, except that cold-junction temperature and line offset are
// zeroed.
void CopyPcBlockToDip(TDeviceParams& p)
{
  p.DipSensor = p.Sensor;
  p.DipAnschluss = p.Anschluss;
  p.DipMbAnfang = p.MbAnfang;
  p.DipMbEnde = p.MbEnde;
  p.DipRangeAux = p.RangeAux;
  p.DipManTemp = 0.0F;
  p.DipOfs2Wire = 0.0F;
  p.DipKennlinie = p.Kennlinie;
  p.DipAusgang = p.Ausgang;
  p.DipOutputAux = p.OutputAux;
  p.DipFehler = p.Fehler;
}

// An empty text counts as blank.
bool IsBlank(const ShortString15& s) { return s.text().find_first_not_of(" \t\r\n") == std::string::npos; }

// Takes what a data set holds: the whole configuration, and the device's own values when the file
// came from a device read (a record never read holds firmware 0 or 0x9999 and serial 0).
void ApplyDataSet(TDeviceParams& p, const DataSetImage& image)
{
  const TDeviceParams& f = image.params;
  p.MessStelle = f.MessStelle;
  p.Sensor = f.Sensor;
  p.Anschluss = f.Anschluss;
  p.MbAnfang = f.MbAnfang;
  p.MbEnde = f.MbEnde;
  p.RangeAux = f.RangeAux;
  p.ManTemp = f.ManTemp;
  p.Ofs2Wire = f.Ofs2Wire;
  p.Kennlinie = f.Kennlinie;
  p.Ausgang = f.Ausgang;
  p.OutputAux = f.OutputAux;
  p.Fehler = f.Fehler;
  p.KlText = f.KlText;
  p.KlCode = f.KlCode;
  p.KlSignal = f.KlSignal;
  p.KlPunkte = f.KlPunkte;
  // Without the range in the file, the defaults stay.
  if (image.hasOutputRange) {
    p.OutAnfang = f.OutAnfang;
    p.OutEnde = f.OutEnde;
  }
  if (f.Firmware != 0 && f.Firmware != 0x9999) {
    p.Firmware = f.Firmware;
    p.FirmwareAux = f.FirmwareAux;
  }
  if (f.SerialNo != 0)
    p.SerialNo = f.SerialNo;
  if (!IsBlank(f.DeviceText))
    p.DeviceText = f.DeviceText;
  // The copy runs last so that the DIP block reflects the file's settings.
  CopyPcBlockToDip(p);
}

void SetKlPoint(RegisterMap& map, std::uint16_t reg, const TKlPunkt& point)
{
  // Only the low 16 bits of X are kept: -5 becomes 0xFFFB. Y goes into the register after it.
  map.set(reg, static_cast<std::uint16_t>(static_cast<std::uint32_t>(point.X) & 0xFFFF));
  map.setSingle(static_cast<std::uint16_t>(reg + 1), point.Y);
}

} // namespace

TDeviceParams DefaultConfiguration(DeviceKind kind)
{
  TDeviceParams p = DefaultParams(kind);
  p.MessStelle.assign("DEMO");
  p.SerialNo = kDefaultSerial;
  p.DeviceText.assign("KV" + std::string(TypeNumberOf(kind)));
  // The universal kind defaults to firmware 0x0210, at or above kFirmwareWithOutputRange, so it
  // shows the output range. The others get 0x0110.
  p.Firmware = kind == DeviceKind::Universal ? 0x0210 : 0x0110;
  p.FirmwareAux = 0x1370;
  p.Ausgang = 1; // 4 ... 20 mA
  if (kind == DeviceKind::Thermocouple) {
    p.Sensor = 4;    // type K
    p.Anschluss = 0; // internal cold-junction compensation
    p.MbAnfang = 0.0F;
    p.MbEnde = 400.0F;
  } else {
    p.Sensor = 0;    // Pt 100
    p.Anschluss = 1; // 3-wire
    p.MbAnfang = 0.0F;
    p.MbEnde = 100.0F;
  }
  CopyPcBlockToDip(p);
  return p;
}

DeviceSetup MakeDeviceSetup(const EmulatorOptions& options)
{
  DeviceSetup setup;
  // Parameters given directly are taken as they are, without defaults or a DIP copy.
  if (options.config) {
    setup.kind = options.kind.value_or(DeviceKind::Universal);
    setup.params = *options.config;
  } else if (!options.configFile.empty()) {
    std::string error;
    const std::optional<DataSetImage> image = ReadDataSetImage(options.configFile, error);
    if (!image)
      throw std::runtime_error(options.configFile + ": " + error);
    // An explicit kind must agree with the kind stored in the file.
    if (options.kind && *options.kind != image->kind)
      throw std::runtime_error(options.configFile + ": a data set of the " + std::string(TypeNumberOf(image->kind)) +
                               ", not of the " + std::string(TypeNumberOf(*options.kind)));
    setup.kind = image->kind;
    // Starting from the defaults keeps firmware, serial and device text when the file holds an
    // unread record.
    setup.params = DefaultConfiguration(setup.kind);
    ApplyDataSet(setup.params, *image);
  } else {
    setup.kind = options.kind.value_or(DeviceKind::Universal);
    setup.params = DefaultConfiguration(setup.kind);
  }
  if (options.firmware)
    setup.params.Firmware = *options.firmware;
  if (options.serial)
    setup.params.SerialNo = *options.serial;
  setup.type = options.type4 ? 4 : 2;
  // Bit 7 marks a special device: universal variant 0 becomes 0x80.
  setup.variant = static_cast<std::uint8_t>(DeviceNames(setup.kind).VariantCode | (options.special ? 0x80 : 0));
  setup.codeHigh = options.codeHigh;
  setup.codeLow = options.codeLow;
  setup.pcMode = options.pcMode;
  return setup;
}

RegisterMap BuildDeviceRegisters(const DeviceSetup& setup)
{
  const TDeviceParams& p = setup.params;
  const bool universal = setup.kind == DeviceKind::Universal;
  const std::uint16_t pcMode = setup.pcMode ? 1 : 0;
  RegisterMap map;

  // Live values: measured value and cold junction, output in percent, status word.
  map.define(kLiveValues, kRead);
  map.define(kOutputPercent, kRead);
  map.define(kStatusWord, kRead);
  map.define(kInfoAndPcMode, kRead);
  map.setU32(kInfoWord.first, p.Info20);
  map.set(kPcMode.first, pcMode);
  if (setup.type == 4)
    map.define(kPcModeType4, kRead, pcMode);
  // Simulation mode and values; teach-in command and end points.
  map.define(kSimulation, kReadWrite);
  map.define(kTeachInCommand, kWriteSingle);
  map.define(kTeachInEndPoints, kRead);

  // Identity.
  map.define(kIdentity, kRead);
  // The variant goes in the high byte and the type in the low byte. A plain universal type 2 gives
  // 0x0002, a special one 0x8002.
  map.set(kIdentity.first, static_cast<std::uint16_t>(setup.variant << 8 | setup.type));
  map.set(kIdentity.first + 1, static_cast<std::uint16_t>(setup.codeHigh << 8 | setup.codeLow));
  map.define(kSerialAndText, kRead);
  map.setU32(kSerialNumber.first, p.SerialNo);
  map.setBytes(kDeviceText.first, TextBytes(p.DeviceText.text(), 0));
  map.define(kFirmware, kRead);
  map.set(kFirmware.first, p.Firmware);
  map.set(kFirmware.first + 1, p.FirmwareAux);
  map.define(kIdentifyMark, kWriteSingle);
  map.requireValue(kIdentifyMark, kIdentifyMarkValue);
  map.define(kTimestamp, kWriteMultiple);
  map.define(kFinishWrite, kWriteSingle);
  map.requireValue(kFinishWrite, kFinishWriteValue);

  // Settings made by the PC, and the same as set by the DIP switches.
  const auto inputBlock = [universal](const SettingsRegisters& s) { return universal ? s.universalBlock : s.ptTcBlock; };
  map.define(inputBlock(kPcSettings), kRead | kWriteMultiple);
  map.set(kPcSettings.sensor.first, p.Sensor);
  map.set(kPcSettings.connection.first, p.Anschluss);
  map.setSingle(kPcSettings.rangeBegin.first, p.MbAnfang);
  map.setSingle(kPcSettings.rangeEnd.first, p.MbEnde);
  map.set(kPcSettings.rangeAux.first, p.RangeAux);
  map.define(inputBlock(kDipSettings), kRead);
  map.set(kDipSettings.sensor.first, p.DipSensor);
  map.set(kDipSettings.connection.first, p.DipAnschluss);
  map.setSingle(kDipSettings.rangeBegin.first, p.DipMbAnfang);
  map.setSingle(kDipSettings.rangeEnd.first, p.DipMbEnde);
  map.set(kDipSettings.rangeAux.first, p.DipRangeAux);
  if (universal) {
    map.setSingle(kPcSettings.manTemp.first, p.ManTemp);
    map.setSingle(kPcSettings.ofs2Wire.first, p.Ofs2Wire);
    map.setSingle(kDipSettings.manTemp.first, p.DipManTemp);
    map.setSingle(kDipSettings.ofs2Wire.first, p.DipOfs2Wire);
  }

  // The tag as the program writes it: the text padded with blanks to 16 characters.
  map.define(kTag, kRead | kWriteMultiple);
  map.setBytes(kTag.first, TextBytes(p.MessStelle.text(), ' '));

  // Kennlinie goes in the high byte and Ausgang in the low byte. Kennlinie 0 with Ausgang 1 gives
  // 0x0001.
  map.define(kPcSettings.output, kReadWrite, static_cast<std::uint16_t>(p.Kennlinie << 8 | p.Ausgang));
  // With firmware 0x0110 the range registers are not defined at all.
  if (universal && p.Firmware >= kFirmwareWithOutputRange) {
    map.define(kOutputRange, kReadWrite);
    map.setSingle(kOutputRangeBegin.first, p.OutAnfang);
    map.setSingle(kOutputRangeEnd.first, p.OutEnde);
  }
  map.define(kPcSettings.outputAux, kRead | kWriteSingle);
  map.set(kPcSettings.outputAux.first, p.OutputAux);
  map.set(kPcSettings.errorMode.first, p.Fehler);
  map.define(kDipSettings.output, kRead, static_cast<std::uint16_t>(p.DipKennlinie << 8 | p.DipAusgang));
  map.define(kDipSettings.outputAux, kRead);
  map.set(kDipSettings.outputAux.first, p.DipOutputAux);
  map.set(kDipSettings.errorMode.first, p.DipFehler);

  if (universal) {
    // Characteristic: text (8 registers), code, signal, end marker (3), 21 points of X (i16) and
    // Y (single), end marker.
    const std::uint16_t kl = kCharacteristic.first;
    // The layout is 8 text registers, then code at +8, signal at +9 and a 3-register marker at
    // +10. The points start at +13, three registers each, so 21 points end at +76, where the
    // closing marker goes.
    map.define(kCharacteristic, kRead | kWriteMultiple);
    std::array<std::uint8_t, 16> klText{};
    for (std::size_t i = 0; i < klText.size(); ++i)
      klText[i] = static_cast<std::uint8_t>(p.KlText[i]);
    map.setBytes(kl, klText);
    map.set(kl + 8, p.KlCode);
    map.set(kl + 9, p.KlSignal);
    map.setBytes(kl + 10, kKlMarker);
    for (std::size_t i = 0; i < p.KlPunkte.size(); ++i)
      SetKlPoint(map, static_cast<std::uint16_t>(kl + 13 + 3 * i), p.KlPunkte[i]);
    map.setBytes(kl + 76, kKlMarker);
  }
  return map;
}

} // namespace parmix::emulator
