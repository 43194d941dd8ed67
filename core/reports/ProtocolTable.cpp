/*
 * Turns a device record into the labelled rows of the protocol's first page. StringsOf picks the
 * resource strings of the device kind's unit. DipInputsOf picks the block the device works with.
 * ProtocolRows appends groups in a fixed order: tag, device, firmware and serial, then sensor and
 * connection, then range, then output, characteristic and error behaviour, with empty spacing rows
 * between groups. Numbers use the options' decimal separator and unit, and stored texts pass
 * through StoredTextCutSafe.
 */
#include "reports/ProtocolTable.h"

#include "DipWord.h"
#include "Helpers.h"
#include "OutputLists.h"
#include "sensors/SensorCatalogue.h"
#include "StoredText.h"
#include "EnteredNumber.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "reports/PrintedText.h"

#include <cmath>
#include <cstdio>

namespace parmix {
namespace {

// The resourcestrings of the protocol exist in each device unit under the same names.
struct ProtocolStrings {
  // The macro below fills these fields by position, so its list must keep this declaration order.
  ResourceString Messstellennummer, Gert, Firmware, Version, Seriennummer, Sensor, Kompensation, Ofs2Wire,
      ManTemp, Messbereich, Messbereichsanfang, Messbereichsende, Ausgang, Ausgangsbere, Bis, Kennlinie, Beifehler,
      Steigend, Fallend, Aufsteuernd, Absteuernd;
};

// For every kind, Aufsteuernd and Absteuernd come from the kv73000 unit. All other strings come
// from the named unit.
#define PARMIX_PROTOCOL_STRINGS(unit)                                                                          \
  ProtocolStrings{rs::unit::rsmessstellennummer, rs::unit::rsgert,          rs::unit::rsfirmware,            \
                  rs::unit::rsversion,           rs::unit::rsseriennummer,  rs::unit::rssensor,              \
                  rs::unit::rskompensation,      rs::unit::rsofs2wire,      rs::unit::rsmantemp,             \
                  rs::unit::rsmessbereich,       rs::unit::rsmessbereichsanfang, rs::unit::rsmessbereichsende, \
                  rs::unit::rsausgang,           rs::unit::rsausgangsbere,  rs::unit::rsbis,                 \
                  rs::unit::rskennlinie,         rs::unit::rsbeifehler,     rs::unit::rssteigend,            \
                  rs::unit::rsfallend,           rs::kv73000::rsaufsteuernd, rs::kv73000::rsabsteuernd}

// The three tables are built once, on the first call. Any kind not matched by the switch falls to
// the universal table.
const ProtocolStrings& StringsOf(DeviceKind kind)
{
  static const ProtocolStrings universal = PARMIX_PROTOCOL_STRINGS(kv73000);
  static const ProtocolStrings pt = PARMIX_PROTOCOL_STRINGS(kv73200);
  static const ProtocolStrings tc = PARMIX_PROTOCOL_STRINGS(kv73800);
  switch (kind) {
  case DeviceKind::Pt: return pt;
  case DeviceKind::Thermocouple: return tc;
  case DeviceKind::Universal: break;
  }
  return universal;
}

#undef PARMIX_PROTOCOL_STRINGS

std::string FirmwareText(const TDeviceParams& p, DeviceKind kind)
{
  // A universal device with firmware 0x9999 gets no firmware text, and the firmware row's value is
  // then left empty.
  if (kind == DeviceKind::Universal && p.Firmware == 0x9999)
    return {};
  return VersionText(p.Firmware);
}

// Unit of the range rows, with its leading blank.
std::string RangeUnit(const TSensorEntry* entry, DeviceKind kind, TempUnit unit)
{
  // The sensor codes only change the unit for a universal device with a known entry. Otherwise the
  // chosen temperature unit applies.
  if (kind == DeviceKind::Universal && entry != nullptr) {
    if (entry->Code == 5)
      return " Ohm";
    if (entry->Code == 6 || entry->Code == 7)
      return " mV";
    if (entry->Code == 8)
      return " %";
  }
  return " " + std::string(TempUnitText(unit));
}

// A number with its unit; a value that is not a number (a damaged file) shows nothing at all.
std::string ValueText(double value, std::string_view unit, char separator)
{
  // NaN or an infinity yields an empty value, with no unit either.
  if (!std::isfinite(value))
    return {};
  return FixedText(value, 1, separator) + std::string(unit);
}

// A typed number with its unit, as the user entered it.
std::string EnteredText(double value, std::string_view unit, char separator)
{
  // An empty number text also drops the unit, so the cell stays blank.
  const std::string number = EnteredNumberText(value, separator);
  return number.empty() ? std::string() : number + std::string(unit);
}

std::string TrimmedKlText(const TDeviceParams& p)
{
  // KlText is a fixed byte array. It is cut at its first NUL, or taken whole when there is none,
  // before trimming.
  const std::string_view text(p.KlText.data(), p.KlText.size());
  return StoredTextCutSafe(TrimBlanksAndControls(text.substr(0, text.find('\0'))));
}

} // namespace

std::string ProtocolTagText(const TDeviceParams& params)
{
  // A tag of blanks (a never-tagged device holds " ") is no tag: the line to fill in by hand.
  const std::string tag = params.MessStelle.text();
  // With no NUL in the tag, find returns npos and substr keeps the whole text.
  const std::string shown = StoredTextCutSafe(TrimBlanksAndControls(std::string_view(tag).substr(0, tag.find('\0'))));
  return shown.empty() ? std::string(29, '_') : shown;
}

std::vector<ProtocolRow> ProtocolRows(const TDeviceParams& p, DeviceKind kind, const ProtocolOptions& options)
{
  const ProtocolStrings& s = StringsOf(kind);
  const bool universal = kind == DeviceKind::Universal;
  // What the window shows: the block the device works with, as its lists select it.
  const DipInputs shown = DipInputsOf(p, kind, ShownBlock(p));
  const TSensorEntry* entry = shown.entry;
  const int connectionPosition = shown.connectionPosition;
  const char sep = options.DecimalSeparator;
  std::vector<ProtocolRow> rows;
  const auto add = [&rows](std::string label, std::string value) { rows.push_back({std::move(label), std::move(value)}); };

  add(Tr(s.Messstellennummer), ProtocolTagText(p));
  // An empty label and value make a spacing row.
  add({}, {});
  add(Tr(s.Gert), std::string(DeviceDescription(kind, options.Language)) + " " + std::string(DeviceNames(kind).ModelName));
  const std::string firmware = FirmwareText(p, kind);
  add(Tr(s.Firmware), firmware.empty() ? std::string() : Tr(s.Version) + " " + firmware);
  // A serial number of 0 omits the row. %08u pads with zeros, so 1234 prints as "00001234".
  if (p.SerialNo != 0) {
    char serial[16];
    std::snprintf(serial, sizeof serial, "%08u", static_cast<unsigned>(p.SerialNo));
    add(Tr(s.Seriennummer), serial);
  }
  add({}, {});

  std::string sensorText = entry != nullptr ? std::string(SensorName(*entry, options.Language)) : std::string();
  // Only a universal sensor with code 30 gets the stored KlText appended, in quotes.
  if (universal && entry != nullptr && entry->Code == 30)
    sensorText += ": \"" + TrimmedKlText(p) + "\"";
  add(Tr(s.Sensor), sensorText);
  std::string connectionText;
  if (entry != nullptr) {
    const auto items = ConnectionItems(kind, *entry);
    // A position outside the kind's connection items, such as the -1 ConnectionPositionOf gives,
    // leaves the value empty.
    if (connectionPosition >= 0 && connectionPosition < static_cast<int>(items.size()))
      connectionText = Tr(items[static_cast<std::size_t>(connectionPosition)]);
  }
  add(Tr(s.Kompensation), connectionText);
  if (universal && entry != nullptr) {
    // The Ofs2Wire row shows only for a resistance sensor at connection position 2 that does not
    // count as millivolt. The ManTemp row shows only for a thermocouple at position 3, converted
    // to the display unit.
    const bool millivolt = entry->Klasse == kKlasseMillivolt || (entry->Code == 30 && p.KlSignal == 1);
    if (!millivolt && entry->Klasse == kKlasseResistance && connectionPosition == 2)
      add(Tr(s.Ofs2Wire), EnteredText(p.Ofs2Wire, " Ohm", sep));
    if (entry->Klasse == kKlasseThermocouple && connectionPosition == 3)
      add(Tr(s.ManTemp), EnteredText(ToDisplayTemp(entry, options.Unit, p.ManTemp),
                                   " " + std::string(TempUnitText(options.Unit)), sep));
  }
  add({}, {});

  const std::string unit = RangeUnit(entry, kind, options.Unit);
  // A heading row with no value; the begin and end rows follow under it.
  add(Tr(s.Messbereich), {});
  add(Tr(s.Messbereichsanfang), ValueText(ToDisplayTemp(entry, options.Unit, shown.rangeBegin), unit, sep));
  add(Tr(s.Messbereichsende), ValueText(ToDisplayTemp(entry, options.Unit, shown.rangeEnd), unit, sep));
  add({}, {});

  const int outputCode = shown.outputCode;
  const auto outputs = OutputItems(kind, p.Firmware);
  // An output code past the end of the firmware's output list gives an empty value.
  add(Tr(s.Ausgang), outputCode < static_cast<int>(outputs.size()) ? Tr(outputs[static_cast<std::size_t>(outputCode)])
                                                                   : std::string());
  // Universal outputs 8 and 9 print their range in V and mA. If either end is not finite, the
  // whole value is empty.
  if (universal && (outputCode == 8 || outputCode == 9)) {
    const char* outUnit = outputCode == 8 ? " V" : " mA";
    const bool finite = std::isfinite(p.OutAnfang) && std::isfinite(p.OutEnde);
    add(Tr(s.Ausgangsbere), finite ? FixedText(p.OutAnfang, 1, sep) + outUnit + " " + Tr(s.Bis) + " " +
                                         FixedText(p.OutEnde, 1, sep) + outUnit
                                   : std::string());
  }
  // Characteristic position 1 prints as falling, and any other position as rising.
  add(Tr(s.Kennlinie), Tr(shown.characteristicPosition == 1 ? s.Fallend : s.Steigend));
  std::string errorText;
  if (universal) {
    // The universal error texts depend on the output code, the firmware and the output range, so
    // they are built per record.
    const auto items = UniversalErrorItems(outputCode, p.Firmware, Tr(s.Aufsteuernd), Tr(s.Absteuernd),
                                           options.Language, p.OutAnfang, p.OutEnde, sep);
    // An error position past the end of the list leaves the value empty.
    if (shown.errorPosition < static_cast<int>(items.size()))
      errorText = items[static_cast<std::size_t>(shown.errorPosition)];
  } else {
    errorText = std::string(PtTcErrorItems(outputCode)[static_cast<std::size_t>(shown.errorPosition)]);
  }
  add(Tr(s.Beifehler), errorText);
  return rows;
}

} // namespace parmix
