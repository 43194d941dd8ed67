/*
 * Maps device kinds to their sensor catalogues and builds the window's sensor list. It translates
 * between list positions, catalogue indices, stored sensor and connection codes, and temperature
 * units. BuildSensorList stores, in SensorIndex, the catalogue index behind each shown position;
 * SelectedEntry and ListPositionOfCode read that mapping back. SensorCodeAsRead and
 * AnschlussAsRead turn raw device values into values the lists can show. The display functions
 * convert Celsius catalogue values when Fahrenheit is chosen.
 */
#include "sensors/SensorCatalogue.h"

#include "Helpers.h"
#include "sensors/UniversalSensorTable.h"
#include "sensors/PtSensorTable.h"
#include "sensors/TcSensorTable.h"
#include "i18n/Strings.h"

#include <charconv>

namespace parmix {
namespace {

// The order of each item array is the connection position. For the universal resistance list and
// the Pt list, position 0, 1 or 2 is also the stored connection code.
constexpr std::array<ResourceString, 3> kUniversalResistanceItems{{
    rs::kv73000::rs4leiter, rs::kv73000::rs3leiter, rs::kv73000::rs2leiter}};
constexpr std::array<ResourceString, 4> kUniversalThermocoupleItems{{rs::kv73000::rsintern,
                                                                     rs::kv73000::rsextern,
                                                                     rs::kv73000::rsaus,
                                                                     rs::kv73000::rsmanuell}};
constexpr std::array<ResourceString, 1> kUniversalMillivoltItems{{rs::kv73000::rs2leiter}};
constexpr std::array<ResourceString, 1> kUniversalPotentiometerItems{{rs::kv73000::rs3leiter}};
constexpr std::array<ResourceString, 3> kPtItems{{
    rs::kv73200::rs4leiter, rs::kv73200::rs3leiter, rs::kv73200::rs2leiter}};
// The thermocouple list has two positions, which map to stored codes 0 and kTcAnschlussAus.
constexpr std::array<ResourceString, 2> kTcItems{{rs::kv73800::rsintern, rs::kv73800::rsaus}};

// The thermocouple transmitter stores "aus" as 2, the universal transmitter's code for it.
constexpr int kTcAnschlussAus = 2;

// Conversion applies only when Fahrenheit is chosen and the entry is in Celsius or there is no
// entry. Ohm, mV and % values pass through unchanged.
bool FollowsTempUnit(const TSensorEntry* entry, TempUnit unit)
{
  return unit == TempUnit::Fahrenheit && (entry == nullptr || entry->Einheit == kEinheitCelsius);
}

} // namespace

std::span<const TSensorEntry> CatalogueOf(DeviceKind kind)
{
  switch (kind) {
  case DeviceKind::Pt: return PtSensorTable;
  case DeviceKind::Thermocouple: return TcSensorTable;
  case DeviceKind::Universal: break;
  }
  return SensorTable;
}

SensorList BuildSensorList(DeviceKind kind, std::string_view language, std::uint16_t firmware, int previousPosition)
{
  SensorList list;
  // -1 marks a position with no sensor behind it.
  list.SensorIndex.fill(-1);
  const std::span<const TSensorEntry> catalogue = CatalogueOf(kind);
  // Entries the firmware does not offer are skipped, so positions and catalogue indices can
  // differ. If index 1 is not offered, position 1 holds index 2. At most kSensorIndexSize names
  // are listed.
  for (std::size_t i = 0; i < catalogue.size() && list.Names.size() < kSensorIndexSize; ++i) {
    if (!IsOffered(catalogue[i], firmware))
      continue;
    list.SensorIndex[list.Names.size()] = static_cast<int>(i);
    list.Names.push_back(SensorName(catalogue[i], language));
  }
  // The previous selection is kept only while it is still in the new list. Otherwise Selected
  // keeps its default.
  if (previousPosition >= 0 && previousPosition < list.count())
    list.Selected = previousPosition;
  return list;
}

const TSensorEntry* SelectedEntry(DeviceKind kind, const SensorList& list, int position)
{
  // The position is checked against the array before SensorIndex is read, and the stored index is
  // checked against the catalogue.
  if (position < 0 || position >= kSensorIndexSize)
    return nullptr;
  const int index = list.SensorIndex[static_cast<std::size_t>(position)];
  const std::span<const TSensorEntry> catalogue = CatalogueOf(kind);
  if (index < 0 || index >= static_cast<int>(catalogue.size()))
    return nullptr;
  return &catalogue[static_cast<std::size_t>(index)];
}

int ListPositionOfCode(DeviceKind kind, const SensorList& list, std::uint8_t code)
{
  // Returns the first position whose entry has the code, or -1 when none has.
  for (int position = 0; position < list.count(); ++position) {
    const TSensorEntry* entry = SelectedEntry(kind, list, position);
    if (entry != nullptr && entry->Code == code)
      return position;
  }
  return -1;
}

const TSensorEntry* OfferedEntryOfCode(DeviceKind kind, std::uint16_t firmware, std::uint8_t code)
{
  for (const TSensorEntry& entry : CatalogueOf(kind))
    if (entry.Code == code && IsOffered(entry, firmware))
      return &entry;
  return nullptr;
}

std::uint8_t SensorCodeAsRead(DeviceKind kind, std::uint16_t firmware, std::uint8_t code)
{
  // For an unoffered code, a universal device falls back to the first offered entry's code. Pt,
  // thermocouple, and a universal device with nothing offered give 0.
  if (OfferedEntryOfCode(kind, firmware, code) != nullptr)
    return code;
  if (kind == DeviceKind::Universal)
    for (const TSensorEntry& entry : CatalogueOf(kind))
      if (IsOffered(entry, firmware))
        return entry.Code;
  return 0;
}

std::uint8_t AnschlussAsRead(DeviceKind kind, std::uint16_t firmware, std::uint8_t sensorCode, std::uint8_t raw)
{
  // Pt and thermocouple keep a raw value below 3 and otherwise give 0. A universal millivolt or
  // potentiometer sensor is forced to 2 or 3, the only code its one-item list has.
  if (kind != DeviceKind::Universal)
    return raw < 3 ? raw : 0;
  const TSensorEntry* entry = OfferedEntryOfCode(kind, firmware, sensorCode);
  if (entry != nullptr && entry->Klasse == kKlasseMillivolt)
    return 2;
  if (entry != nullptr && entry->Klasse == kKlassePotentiometer)
    return 3;
  return raw;
}

float ToDisplayTemp(const TSensorEntry* entry, TempUnit unit, float x)
{
  return FollowsTempUnit(entry, unit) ? CelsiusToFahrenheit(x) : x;
}

float ToDisplaySpan(const TSensorEntry* entry, TempUnit unit, float x)
{
  return FollowsTempUnit(entry, unit) ? CelsiusDeltaToFahrenheit(x) : x;
}

float FromDisplayTemp(const TSensorEntry* entry, TempUnit unit, float x)
{
  return FollowsTempUnit(entry, unit) ? FahrenheitToCelsius(x) : x;
}

RangeLimits RangeLimitsOf(const TSensorEntry& entry, TempUnit unit)
{
  // With MinWert -200, MaxWert 850 and MinSpanne 25, the limits are: begin from -200 to 825, end
  // from -175 to 850, and minimum span 25, each in display units.
  return {ToDisplayTemp(&entry, unit, entry.MinWert), ToDisplayTemp(&entry, unit, entry.MaxWert - entry.MinSpanne),
          ToDisplayTemp(&entry, unit, entry.MinWert + entry.MinSpanne), ToDisplayTemp(&entry, unit, entry.MaxWert),
          ToDisplaySpan(&entry, unit, entry.MinSpanne)};
}

bool SpanIsValid(const TSensorEntry& entry, TempUnit unit, float displayBegin, float displayEnd)
{
  // The minimum span goes through ToDisplaySpan rather than ToDisplayTemp, because it is a
  // difference, not a temperature.
  return displayEnd - displayBegin >= ToDisplaySpan(&entry, unit, entry.MinSpanne);
}

std::string_view UnitLabel(const TSensorEntry& entry, TempUnit unit)
{
  // The checks run in order, so a millivolt or potentiometer class wins over the entry's Einheit.
  if (entry.Klasse == kKlasseMillivolt)
    return "mV";
  if (entry.Klasse == kKlassePotentiometer)
    return "%";
  if (entry.Einheit == kEinheitOhm)
    return "Ohm";
  return TempUnitText(unit);
}

std::string MinSpanText(std::string_view label, const TSensorEntry& entry, TempUnit unit, char decimalSeparator)
{
  char number[64];
  // to_chars in fixed form writes the shortest exact digits, and every '.' then becomes the
  // separator. A span of 0.5 with ',' reads "label = 0,5 unit !".
  const auto result = std::to_chars(number, number + sizeof number, ToDisplaySpan(&entry, unit, entry.MinSpanne),
                                    std::chars_format::fixed);
  std::string text(number, result.ptr);
  for (char& c : text)
    if (c == '.')
      c = decimalSeparator;
  return std::string(label) + " = " + text + " " + std::string(UnitLabel(entry, unit)) + " !";
}

std::span<const ResourceString> ConnectionItems(DeviceKind kind, const TSensorEntry& entry)
{
  switch (kind) {
  case DeviceKind::Pt: return kPtItems;
  case DeviceKind::Thermocouple: return kTcItems;
  case DeviceKind::Universal: break;
  }
  // Any universal class besides thermocouple, millivolt and potentiometer gets the resistance
  // list.
  switch (entry.Klasse) {
  case kKlasseThermocouple: return kUniversalThermocoupleItems;
  case kKlasseMillivolt: return kUniversalMillivoltItems;
  case kKlassePotentiometer: return kUniversalPotentiometerItems;
  default: return kUniversalResistanceItems;
  }
}

ResourceString ConnectionLabel(DeviceKind kind, const TSensorEntry& entry)
{
  switch (kind) {
  case DeviceKind::Pt: return rs::kv73200::rsanschluss;
  case DeviceKind::Thermocouple: return rs::kv73800::rskompensation;
  case DeviceKind::Universal: break;
  }
  if (entry.Klasse == kKlasseThermocouple)
    return rs::kv73000::rskompensation;
  return rs::kv73000::rsanschluss;
}

int AnschlussOfPosition(DeviceKind kind, const TSensorEntry& entry, int position)
{
  // Thermocouple position 1 stores kTcAnschlussAus, and any other position stores 0.
  if (kind == DeviceKind::Thermocouple)
    return position == 1 ? kTcAnschlussAus : 0;
  if (kind == DeviceKind::Universal && entry.Klasse == kKlasseMillivolt)
    return 2;
  if (kind == DeviceKind::Universal && entry.Klasse == kKlassePotentiometer)
    return 3;
  // Pt positions, and universal resistance and thermocouple positions, are stored as they stand.
  return position;
}

int ConnectionPositionOf(DeviceKind kind, const TSensorEntry& entry, int anschluss)
{
  // The inverse of AnschlussOfPosition. Single-item universal lists always map to position 0.
  if (kind == DeviceKind::Thermocouple)
    return anschluss == kTcAnschlussAus ? 1 : 0;
  if (kind == DeviceKind::Universal && (entry.Klasse == kKlasseMillivolt || entry.Klasse == kKlassePotentiometer))
    return 0;
  const int count = static_cast<int>(ConnectionItems(kind, entry).size());
  // A code outside the list maps to -1: a Pt device with code 3 gets -1, which ProtocolRows shows
  // as an empty connection.
  return anschluss >= 0 && anschluss < count ? anschluss : -1;
}

} // namespace parmix
