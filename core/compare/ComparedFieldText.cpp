/*
 * Produces the label and the display text of one record field for a record comparison. A field
 * named by a block setting, with or without "Dip" before it, is read from the PC or the DIP block
 * through BlockValue. BlockValue renders codes as the window's list texts and ranges in the chosen
 * unit and decimal separator. Other fields are handled by name, and anything left falls back to
 * FieldValueText of the raw field. Labels come from the catalog, and DIP fields are wrapped in the
 * rsdipfeld format.
 */
#include "compare/ComparedFieldText.h"

#include "EnteredNumber.h"
#include "Helpers.h"
#include "OutputLists.h"
#include "StoredText.h"
#include "compare/RecordComparison.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "reports/PrintedText.h"
#include "sensors/SensorCatalogue.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace parmix {
namespace {

// The settings of one block, PC or DIP: the DIP block repeats the PC block's fields with "Dip" before
// their names.
struct BlockValues {
  std::uint8_t Sensor, Anschluss, Kennlinie, Ausgang, Fehler;
  float MbAnfang, MbEnde, ManTemp, Ofs2Wire;
};

// Gathers the PC fields into the shape BlockValue reads, so one renderer serves both blocks.
BlockValues PcBlock(const TDeviceParams& p)
{
  return {p.Sensor, p.Anschluss, p.Kennlinie, p.Ausgang, p.Fehler, p.MbAnfang, p.MbEnde, p.ManTemp, p.Ofs2Wire};
}

BlockValues DipBlock(const TDeviceParams& p)
{
  return {p.DipSensor, p.DipAnschluss, p.DipKennlinie, p.DipAusgang, p.DipFehler,
          p.DipMbAnfang, p.DipMbEnde, p.DipManTemp, p.DipOfs2Wire};
}

// Strips only a leading "Dip": "DipSensor" gives "Sensor", other names stay whole. A difference
// between the name and the result is what marks a DIP field.
std::string_view SettingName(std::string_view name)
{
  if (name.starts_with("Dip"))
    name.remove_prefix(3);
  return name;
}

// Fixed texts (empty Id) are shown as they are.
std::string Text(const ResourceString& rs) { return rs.Id.empty() ? std::string(rs.Builtin) : Tr(rs); }

std::string Number(double value, std::string_view unit, char separator)
{
  // When EnteredNumberText gives no text, a lone "-" is shown and the unit is left off.
  const std::string text = EnteredNumberText(value, separator);
  return text.empty() ? std::string("-") : text + std::string(unit);
}

// The row the window shows for the code, else any row with it (a code the firmware does not offer).
const TSensorEntry* EntryOfCode(DeviceKind kind, std::uint16_t firmware, std::uint8_t code)
{
  // The result is null only when no catalogue row of the kind has the code; callers then show the
  // bare code and the generic unit text.
  if (const TSensorEntry* offered = OfferedEntryOfCode(kind, firmware, code))
    return offered;
  for (const TSensorEntry& entry : CatalogueOf(kind))
    if (entry.Code == code)
      return &entry;
  return nullptr;
}

std::string RangeUnit(const TSensorEntry* entry, TempUnit unit)
{
  // The unit carries its leading blank so Number can append it straight after the digits.
  return " " + std::string(entry != nullptr ? UnitLabel(*entry, unit) : TempUnitText(unit));
}

std::string Code(long long value) { return std::to_string(value); }

std::string BlockValue(const TDeviceParams& p, DeviceKind kind, std::string_view name, const BlockValues& b,
                       const ProtocolOptions& o)
{
  // Looked up once for any name, since the sensor row decides the connection list, the range unit
  // and the temperature conversion.
  const TSensorEntry* entry = EntryOfCode(kind, p.Firmware, b.Sensor);
  const char sep = o.DecimalSeparator;
  if (name == "Sensor")
    return entry != nullptr ? std::string(SensorName(*entry, o.Language)) : Code(b.Sensor);
  if (name == "Anschluss") {
    if (entry == nullptr)
      return Code(b.Anschluss);
    const auto items = ConnectionItems(kind, *entry);
    // The stored Anschluss is not a list index; ConnectionPositionOf maps it back, and a value
    // with no position is shown as its number.
    const int position = ConnectionPositionOf(kind, *entry, b.Anschluss);
    return position >= 0 && position < static_cast<int>(items.size()) ? Tr(items[static_cast<std::size_t>(position)])
                                                                      : Code(b.Anschluss);
  }
  if (name == "MbAnfang" || name == "MbEnde") {
    const float value = name == "MbAnfang" ? b.MbAnfang : b.MbEnde;
    // Range values go through ToDisplayTemp with the sensor row so they appear in the chosen unit,
    // while ManTemp below is converted without a row.
    return Number(ToDisplayTemp(entry, o.Unit, value), RangeUnit(entry, o.Unit), sep);
  }
  if (name == "ManTemp") // the cold junction is a temperature whatever the input
    return Number(ToDisplayTemp(nullptr, o.Unit, b.ManTemp), " " + std::string(TempUnitText(o.Unit)), sep);
  if (name == "Ofs2Wire")
    return Number(b.Ofs2Wire, " Ohm", sep);
  if (name == "Ausgang") {
    const auto items = OutputItems(kind, p.Firmware);
    // Ausgang is the list index, and an index past the list's end is shown as its number.
    return b.Ausgang < items.size() ? Text(items[b.Ausgang]) : Code(b.Ausgang);
  }
  if (name == "Kennlinie")
    return b.Kennlinie == 0 ? Tr(rs::kv73000::rssteigend) : b.Kennlinie == 1 ? Tr(rs::kv73000::rsfallend) : Code(b.Kennlinie);
  if (name == "Fehler") {
    if (kind == DeviceKind::Universal) {
      // The universal error texts depend on the output ends and the firmware, so the record's
      // OutAnfang, OutEnde and Firmware are passed, and Fehler indexes that list.
      const auto items = UniversalErrorItems(b.Ausgang, p.Firmware, Tr(rs::kv73000::rsaufsteuernd),
                                             Tr(rs::kv73000::rsabsteuernd), o.Language, p.OutAnfang, p.OutEnde, sep);
      return b.Fehler < items.size() ? items[b.Fehler] : Code(b.Fehler);
    }
    // Other kinds have two error choices; a larger code is shown as its number.
    return b.Fehler < 2 ? std::string(PtTcErrorItems(b.Ausgang)[b.Fehler]) : Code(b.Fehler);
  }
  // An empty result tells ComparedFieldValue that the name is no block setting.
  return {};
}

std::string Quoted(std::string_view text)
{
  // Only the text before the first NUL counts, or all of it when there is none; blanks and control
  // characters around it are trimmed before quoting.
  return "\"" + StoredTextCutSafe(TrimBlanksAndControls(text.substr(0, text.find('\0')))) + "\"";
}

} // namespace

std::string ComparedFieldLabel(const RecordField& field)
{
  const std::string_view name = field.Name;
  const std::string_view setting = SettingName(name);
  std::string label;
  // Block settings are matched on the name without "Dip", so a DIP field gets the same label as
  // its PC twin before it is wrapped below.
  if (setting == "Sensor") label = Tr(rs::kv73000::rssensor);
  else if (setting == "Anschluss") label = Tr(rs::kv73000::rskompensation);
  else if (setting == "MbAnfang") label = Tr(rs::kv73000::rsmessbereichsanfang);
  else if (setting == "MbEnde") label = Tr(rs::kv73000::rsmessbereichsende);
  else if (setting == "ManTemp") label = Tr(rs::kv73000::rsmantemp);
  else if (setting == "Ofs2Wire") label = Tr(rs::kv73000::rsofs2wire);
  else if (setting == "Kennlinie") label = Tr(rs::kv73000::rskennlinie);
  else if (setting == "Ausgang") label = Tr(rs::kv73000::rsausgang);
  else if (setting == "Fehler") label = Tr(rs::kv73000::rsbeifehler);
  else if (name == "MessStelle") label = Tr(rs::kv73000::rsmessstellennummer);
  else if (name == "SerialNo") label = Tr(rs::kv73000::rsseriennummer);
  else if (name == "Firmware") label = Tr(rs::kv73000::rsfirmware);
  else if (name == "DeviceText") label = Tr(rs::compare::rsgeraetetext);
  else if (name == "PcMode") label = Tr(rs::compare::rsbetriebsart);
  else if (name == "KlText") label = Tr(rs::compare::rskennlinientext);
  else if (name == "KlCode") label = Tr(rs::compare::rskennliniencode);
  else if (name == "KlSignal") label = Tr(rs::compare::rskennliniensignal);
  else if (name == "KlPunkte") label = Tr(rs::compare::rskennlinienpunkte);
  else if (name == "OutAnfang") label = Tr(rs::compare::rsausgangsanfang);
  else if (name == "OutEnde") label = Tr(rs::compare::rsausgangsende);
  else label = std::string(name);
  // A label ends with ":" in some catalogs; the comparison puts its own separators.
  while (!label.empty() && (label.back() == ':' || label.back() == ' '))
    label.pop_back();
  // E.g. for DipSensor the Sensor label is put into the rsdipfeld format.
  if (name != setting)
    return FormatText(Tr(rs::compare::rsdipfeld), {label});
  return label;
}

std::string ComparedFieldValue(const TDeviceParams& p, DeviceKind kind, const RecordField& field,
                               const ProtocolOptions& options)
{
  const std::string_view name = field.Name;
  const std::string_view setting = SettingName(name);
  const bool dip = name != setting;
  // The DIP block is chosen by the "Dip" prefix alone. A non-empty result ends here, and an empty
  // one means the name is handled below.
  if (std::string value = BlockValue(p, kind, setting, dip ? DipBlock(p) : PcBlock(p), options); !value.empty())
    return value;
  if (name == "MessStelle")
    return Quoted(p.MessStelle.text());
  if (name == "DeviceText")
    return Quoted(p.DeviceText.text());
  if (name == "SerialNo") {
    char serial[16];
    // Zero-padded to eight digits, so 4711 gives "00004711"; the buffer also holds a ten-digit
    // value and its terminator.
    std::snprintf(serial, sizeof serial, "%08u", static_cast<unsigned>(p.SerialNo));
    return serial;
  }
  if (name == "Firmware")
    return VersionText(p.Firmware);
  if (name == "PcMode")
    return Tr(p.PcMode != 0 ? rs::compare::rspceinstellungen : rs::compare::rsdipschalter);
  if (name == "KlText")
    return Quoted(std::string_view(p.KlText.data(), p.KlText.size()));
  if (name == "KlSignal")
    return p.KlSignal == 0 ? "Ohm" : p.KlSignal == 1 ? "mV" : Code(p.KlSignal);
  if (name == "OutAnfang" || name == "OutEnde") {
    // The output ends are shown in V when the PC block's Ausgang is 8, else in mA.
    const char* unit = p.Ausgang == 8 ? " V" : " mA";
    return Number(name == "OutAnfang" ? p.OutAnfang : p.OutEnde, unit, options.DecimalSeparator);
  }
  // Any other field is shown by FieldValueText of its raw value.
  return FieldValueText(GetField(p, field));
}

} // namespace parmix
