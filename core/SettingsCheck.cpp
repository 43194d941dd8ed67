/*
 * Checks a device record against what the sensor catalogue, the output list and the error list
 * allow for the device kind and firmware. Each violation adds one SettingsProblem with the field
 * name and a translated message. CheckSettings runs the checks in a fixed order: sensor,
 * connection, measuring range, output, characteristic and error behaviour. It never stops at the
 * first problem. When the sensor code is not offered, the connection and range checks are skipped
 * because they need the catalogue entry.
 */
#include "SettingsCheck.h"

#include "Helpers.h"
#include "OutputLists.h"
#include "RecordFields.h"
#include "sensors/SensorCatalogue.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <set>
#include <vector>

namespace parmix {
namespace {

namespace sc = rs::settingscheck;

constexpr std::uint16_t kNoDeviceFirmware = 0x9999;

std::string FirmwareText(std::uint16_t firmware)
{
  // VersionText gives an empty text for 0, so zero is spelled out here.
  if (firmware == 0)
    return "00.0.0";
  // Only this firmware word gets the translated rskeingeraet note appended.
  if (firmware == kNoDeviceFirmware)
    return VersionText(firmware) + " " + Tr(sc::rskeingeraet);
  return VersionText(firmware);
}

std::string CodeList(const std::set<int>& codes)
{
  std::string text;
  // std::set yields the codes ascending and unique: {3, 0, 1} gives "0, 1, 3".
  for (int code : codes)
    text += (text.empty() ? "" : ", ") + std::to_string(code);
  return text;
}

std::string Message(const ResourceString& pattern, const std::vector<std::string>& arguments)
{
  return FormatText(Tr(pattern), arguments);
}

// The sensor's name in the language of the messages.
std::string NameOf(const TSensorEntry& entry) { return std::string(SensorName(entry, AppLocalizer().Language())); }

std::string WithUnit(float value, std::string_view unit) { return SingleText(value) + " " + std::string(unit); }

// "value" must lie in [low, high]; a value that is not a number lies nowhere.
void CheckWithin(std::vector<SettingsProblem>& problems, const char* field, const ResourceString& pattern, float value,
                 float low, float high, std::string_view unit, const std::string* sensorName)
{
  // Both comparisons are false for NaN, so a NaN value is always reported.
  if (value >= low && value <= high)
    return;
  // The pattern expects its arguments in this order: the value with its unit, low without a unit,
  // high with its unit, then the sensor name if one is given.
  std::vector<std::string> arguments{WithUnit(value, unit), SingleText(low), WithUnit(high, unit)};
  if (sensorName != nullptr)
    arguments.push_back(*sensorName);
  problems.push_back({field, Message(pattern, arguments)});
}

void CheckRange(std::vector<SettingsProblem>& problems, const TDeviceParams& params, const TSensorEntry& entry)
{
  const std::string_view unit = UnitLabel(entry, TempUnit::Celsius);
  const std::string name = NameOf(entry);
  // Begin may go up to MaxWert - MinSpanne and end down to MinWert + MinSpanne, which leaves room
  // for the minimum span; all three checks can fire together.
  CheckWithin(problems, "MbAnfang", sc::rsanfang, params.MbAnfang, entry.MinWert, entry.MaxWert - entry.MinSpanne,
              unit, &name);
  CheckWithin(problems, "MbEnde", sc::rsende, params.MbEnde, entry.MinWert + entry.MinSpanne, entry.MaxWert, unit,
              &name);
  const float span = params.MbEnde - params.MbAnfang;
  // Negated so that a NaN span counts as too small.
  if (!(span >= entry.MinSpanne))
    problems.push_back({"MbEnde", Message(sc::rsspanne, {WithUnit(span, unit), WithUnit(entry.MinSpanne, unit), name})});
}

void CheckConnection(std::vector<SettingsProblem>& problems, const TDeviceParams& params, DeviceKind kind,
                     const TSensorEntry& entry)
{
  std::set<int> allowed;
  const int positions = static_cast<int>(ConnectionItems(kind, entry).size());
  // The allowed codes are the Anschluss values of the offered list positions, not the positions
  // themselves.
  for (int position = 0; position < positions; ++position)
    allowed.insert(AnschlussOfPosition(kind, entry, position));
  if (kind == DeviceKind::Thermocouple)
    allowed.insert(1); // external compensation: a device may report it and the window keeps it
  if (!allowed.contains(params.Anschluss))
    problems.push_back(
        {"Anschluss", Message(sc::rsanschluss, {std::to_string(params.Anschluss), NameOf(entry), CodeList(allowed)})});
}

void CheckOutput(std::vector<SettingsProblem>& problems, const TDeviceParams& params, DeviceKind kind)
{
  const int outputs = static_cast<int>(OutputItems(kind, params.Firmware).size());
  const int ausgang = params.Ausgang;
  // Example: a universal device at firmware 0x1A0 offers 8 outputs, so Ausgang 8 is reported with
  // last code 7 and the range checks below are skipped.
  if (ausgang >= outputs) {
    const std::string code = std::to_string(ausgang);
    const std::string last = std::to_string(outputs - 1);
    problems.push_back({"Ausgang", kind == DeviceKind::Universal
                                       ? Message(sc::rsausgangfirmware, {code, FirmwareText(params.Firmware), last})
                                       : Message(sc::rsausgang, {code, last})});
    return;
  }
  if (kind == DeviceKind::Universal && (ausgang == 8 || ausgang == 9)) {
    // The adjustable output range fields allow 0 ... 10 V or 0 ... 20 mA and a span of at least 1.
    const float high = ausgang == 8 ? 10.0F : 20.0F;
    const std::string_view unit = ausgang == 8 ? "V" : "mA";
    CheckWithin(problems, "OutAnfang", sc::rsoutanfang, params.OutAnfang, 0.0F, high, unit, nullptr);
    CheckWithin(problems, "OutEnde", sc::rsoutende, params.OutEnde, 0.0F, high, unit, nullptr);
    const float span = params.OutEnde - params.OutAnfang;
    if (!(span >= 1.0F))
      problems.push_back({"OutEnde", Message(sc::rsoutspanne, {WithUnit(span, unit), WithUnit(1.0F, unit)})});
  }
}

} // namespace

std::vector<SettingsProblem> CheckSettings(const TDeviceParams& params, DeviceKind kind)
{
  std::vector<SettingsProblem> problems;
  const TSensorEntry* entry = OfferedEntryOfCode(kind, params.Firmware, params.Sensor);
  if (entry == nullptr) {
    const std::string code = std::to_string(params.Sensor);
    switch (kind) {
    case DeviceKind::Universal:
      problems.push_back({"Sensor", Message(sc::rssensorfirmware, {code, FirmwareText(params.Firmware)})});
      break;
    case DeviceKind::Pt: problems.push_back({"Sensor", Message(sc::rssensornichtpt, {code})}); break;
    case DeviceKind::Thermocouple: problems.push_back({"Sensor", Message(sc::rssensornichttc, {code})}); break;
    }
  } else {
    CheckConnection(problems, params, kind, *entry);
    CheckRange(problems, params, *entry);
  }
  CheckOutput(problems, params, kind);
  // Kennlinie accepts only 0 and 1.
  if (params.Kennlinie > 1)
    problems.push_back({"Kennlinie", Message(sc::rskennlinie, {std::to_string(params.Kennlinie)})});
  // Counts with the record's own Ausgang, so codes 8 and 9 allow four error items even on older
  // firmware.
  const int errors = ErrorItemCount(kind, params.Firmware, params.Ausgang);
  if (params.Fehler >= errors) {
    const std::string code = std::to_string(params.Fehler);
    // Example: with two items, Fehler 2 is reported with last code 1.
    const std::string last = std::to_string(errors - 1);
    problems.push_back({"Fehler", kind == DeviceKind::Universal
                                      ? Message(sc::rsfehlerfirmware, {code, FirmwareText(params.Firmware), last})
                                      : Message(sc::rsfehler, {code, last})});
  }
  return problems;
}

} // namespace parmix
