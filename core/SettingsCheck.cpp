#include "SettingsCheck.h"

#include "Helpers.h"
#include "OutputLists.h"
#include "RecordFields.h"
#include "SensorCatalogue.h"

#include <set>

namespace parmix {
namespace {

constexpr std::uint16_t kNoDeviceFirmware = 0x9999;

std::string FirmwareText(std::uint16_t firmware)
{
  if (firmware == 0)
    return "00.0.0";
  if (firmware == kNoDeviceFirmware)
    return VersionText(firmware) + " (no device read)";
  return VersionText(firmware);
}

std::string CodeList(const std::set<int>& codes)
{
  std::string text;
  for (int code : codes)
    text += (text.empty() ? "" : ", ") + std::to_string(code);
  return text;
}

std::string KindName(DeviceKind kind)
{
  switch (kind) {
  case DeviceKind::Pt: return "Pt";
  case DeviceKind::Thermocouple: return "thermocouple";
  case DeviceKind::Universal: break;
  }
  return "universal";
}

// "value" must lie in [low, high]; a value that is not a number lies nowhere.
void CheckWithin(std::vector<SettingsProblem>& problems, const char* field, std::string_view what, float value,
                 float low, float high, std::string_view unit, std::string_view context)
{
  if (value >= low && value <= high)
    return;
  const std::string u(unit);
  problems.push_back({field, std::string(what) + " " + SingleText(value) + " " + u + " is outside " + SingleText(low) +
                                 " ... " + SingleText(high) + " " + u + std::string(context)});
}

void CheckRange(std::vector<SettingsProblem>& problems, const TDeviceParams& params, const TSensorEntry& entry)
{
  const std::string_view unit = UnitLabel(entry, TempUnit::Celsius);
  const std::string context = " for " + std::string(entry.NameEn);
  CheckWithin(problems, "MbAnfang", "range begin", params.MbAnfang, entry.MinWert, entry.MaxWert - entry.MinSpanne,
              unit, context);
  CheckWithin(problems, "MbEnde", "range end", params.MbEnde, entry.MinWert + entry.MinSpanne, entry.MaxWert, unit,
              context);
  const float span = params.MbEnde - params.MbAnfang;
  if (!(span >= entry.MinSpanne))
    problems.push_back({"MbEnde", "range span " + SingleText(span) + " " + std::string(unit) + " is below the minimum span " +
                                      SingleText(entry.MinSpanne) + " " + std::string(unit) + context});
}

void CheckConnection(std::vector<SettingsProblem>& problems, const TDeviceParams& params, DeviceKind kind,
                     const TSensorEntry& entry)
{
  std::set<int> allowed;
  const int positions = static_cast<int>(ConnectionItems(kind, entry).size());
  for (int position = 0; position < positions; ++position)
    allowed.insert(AnschlussOfPosition(kind, entry, position));
  if (kind == DeviceKind::Thermocouple)
    allowed.insert(1); // external compensation: a device may report it and the window keeps it
  if (!allowed.contains(params.Anschluss))
    problems.push_back({"Anschluss", "connection code " + std::to_string(params.Anschluss) + " is not offered for " +
                                         std::string(entry.NameEn) + " (offered: " + CodeList(allowed) + ")"});
}

void CheckOutput(std::vector<SettingsProblem>& problems, const TDeviceParams& params, DeviceKind kind)
{
  const int outputs = static_cast<int>(OutputItems(kind, params.Firmware).size());
  const int ausgang = params.Ausgang;
  if (ausgang >= outputs) {
    std::string message = "output code " + std::to_string(ausgang) + " is not offered";
    if (kind == DeviceKind::Universal)
      message += " for firmware " + FirmwareText(params.Firmware);
    problems.push_back({"Ausgang", message + " (offered: 0-" + std::to_string(outputs - 1) + ")"});
    return;
  }
  if (kind == DeviceKind::Universal && (ausgang == 8 || ausgang == 9)) {
    // The adjustable output range fields allow 0 ... 10 V or 0 ... 20 mA and a span of at least 1.
    const float high = ausgang == 8 ? 10.0F : 20.0F;
    const std::string_view unit = ausgang == 8 ? "V" : "mA";
    CheckWithin(problems, "OutAnfang", "output range begin", params.OutAnfang, 0.0F, high, unit, "");
    CheckWithin(problems, "OutEnde", "output range end", params.OutEnde, 0.0F, high, unit, "");
    const float span = params.OutEnde - params.OutAnfang;
    if (!(span >= 1.0F))
      problems.push_back({"OutEnde", "output range span " + SingleText(span) + " " + std::string(unit) +
                                         " is below the minimum span 1 " + std::string(unit)});
  }
}

} // namespace

std::vector<SettingsProblem> CheckSettings(const TDeviceParams& params, DeviceKind kind)
{
  std::vector<SettingsProblem> problems;
  const TSensorEntry* entry = OfferedEntryOfCode(kind, params.Firmware, params.Sensor);
  if (entry == nullptr) {
    std::string message = "sensor code " + std::to_string(params.Sensor);
    if (kind == DeviceKind::Universal)
      message += " is not offered for firmware " + FirmwareText(params.Firmware);
    else
      message += " is not in the " + KindName(kind) + " sensor table";
    problems.push_back({"Sensor", message});
  } else {
    CheckConnection(problems, params, kind, *entry);
    CheckRange(problems, params, *entry);
  }
  CheckOutput(problems, params, kind);
  if (params.Kennlinie > 1)
    problems.push_back({"Kennlinie", "characteristic " + std::to_string(params.Kennlinie) +
                                         " is not offered (0 rising, 1 falling)"});
  const int errors = ErrorItemCount(kind, params.Firmware, params.Ausgang);
  if (params.Fehler >= errors) {
    std::string message = "error behaviour " + std::to_string(params.Fehler) + " is not offered";
    if (kind == DeviceKind::Universal)
      message += " for firmware " + FirmwareText(params.Firmware);
    problems.push_back({"Fehler", message + " (offered: 0-" + std::to_string(errors - 1) + ")"});
  }
  return problems;
}

} // namespace parmix
