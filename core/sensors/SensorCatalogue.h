#pragma once
// Per-kind access to the sensor catalogues and the rules that follow from the chosen entry: the
// offered sensor list, range limits and minimum span, unit conversion for the display, and the
// connection (or cold-junction compensation) list. Everything takes what it needs as arguments.
#include "DeviceKind.h"
#include "sensors/SensorEntry.h"
#include "TempUnit.h"
#include "i18n/ResourceString.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

// SensorTable (46 rows), PtSensorTable (7) or TcSensorTable (13).
std::span<const TSensorEntry> CatalogueOf(DeviceKind kind);

// ---- The sensor list ------------------------------------------------------------------------

inline constexpr int kSensorIndexSize = 100;

// The sensor list as the configuration window shows it: position k shows catalogue row
// SensorIndex[k]; unused positions hold -1.
struct SensorList {
  std::vector<std::string_view> Names;
  std::array<int, kSensorIndexSize> SensorIndex{};
  int Selected = -1; // the list position selected after the rebuild, -1 for none

  int count() const { return static_cast<int>(Names.size()); }
};

// Every catalogue row offered for the firmware, in catalogue order, named in the language ("de",
// "fr", anything else English). previousPosition stays selected when it is a position of the new
// list, otherwise nothing is selected. The Pt and thermocouple rows have no firmware bounds, so
// their lists always hold the whole table.
SensorList BuildSensorList(DeviceKind kind, std::string_view language, std::uint16_t firmware,
                           int previousPosition = -1);

// The catalogue row shown at a list position; nullptr for a position that shows none.
const TSensorEntry* SelectedEntry(DeviceKind kind, const SensorList& list, int position);

// The first list position whose row has the sensor code, -1 when none has.
int ListPositionOfCode(DeviceKind kind, const SensorList& list, std::uint8_t code);

// The row a window selects for a sensor code: the first row offered for the firmware with that code;
// nullptr when none (possible for DIP-block codes and foreign files).
const TSensorEntry* OfferedEntryOfCode(DeviceKind kind, std::uint16_t firmware, std::uint8_t code);

// The sensor code a device read stores: the code itself when an offered row has it; otherwise the code
// of the first offered row (universal) or 0 (Pt, thermocouple).
std::uint8_t SensorCodeAsRead(DeviceKind kind, std::uint16_t firmware, std::uint8_t code);

// The connection code a device read stores for the (already validated) sensor code: universal mV
// inputs 2, the potentiometer 3, anything else as read; Pt and thermocouple as read when below 3,
// else 0.
std::uint8_t AnschlussAsRead(DeviceKind kind, std::uint16_t firmware, std::uint8_t sensorCode, std::uint8_t raw);

// ---- Units and range ------------------------------------------------------------------------

// Record value -> display value. Only rows in °C (Einheit 0) follow the temperature unit; every other
// unit passes unchanged. Without a row (nullptr) the value counts as °C, the unit of every Pt and
// thermocouple row.
float ToDisplayTemp(const TSensorEntry* entry, TempUnit unit, float x);
// The same for a temperature difference (a span).
float ToDisplaySpan(const TSensorEntry* entry, TempUnit unit, float x);
// Display value -> record value.
float FromDisplayTemp(const TSensorEntry* entry, TempUnit unit, float x);

// Limits of the two range fields, in display units.
struct RangeLimits {
  float BeginMin; // ToDisplayTemp(MinWert)
  float BeginMax; // ToDisplayTemp(MaxWert - MinSpanne)
  float EndMin;   // ToDisplayTemp(MinWert + MinSpanne)
  float EndMax;   // ToDisplayTemp(MaxWert)
  float MinSpan;  // ToDisplaySpan(MinSpanne)
};
RangeLimits RangeLimitsOf(const TSensorEntry& entry, TempUnit unit);

// The span check of the window, in display units: end - begin >= ToDisplaySpan(MinSpanne).
bool SpanIsValid(const TSensorEntry& entry, TempUnit unit, float displayBegin, float displayEnd);

// The unit label of the range fields: "mV" (mV input), "%" (potentiometer), "Ohm" (rows in Ohm),
// else the temperature unit.
std::string_view UnitLabel(const TSensorEntry& entry, TempUnit unit);

// label + " = " + minimum span in display units + " " + unit label + " !", for example
// "min. Spanne = 18 °F !". label is the translated text of rsminspanne50c; the number is written in
// the shortest form with the given decimal separator.
std::string MinSpanText(std::string_view label, const TSensorEntry& entry, TempUnit unit, char decimalSeparator);

// The characteristic-table button belongs to the editable characteristic (code 30), the teach-in
// button to the resistance, mV and potentiometer inputs (codes 5-8).
inline bool HasCharacteristicTable(const TSensorEntry& entry) { return entry.Code == 30; }
inline bool HasTeachIn(const TSensorEntry& entry) { return entry.Code >= 5 && entry.Code <= 8; }

// ---- Connection list ------------------------------------------------------------------------

// The items of the connection list for the row: universal thermocouples intern/extern/aus/Manuell,
// mV inputs 2-Leiter, the potentiometer 3-Leiter, other inputs 4-/3-/2-Leiter; Pt 4-/3-/2-Leiter;
// thermocouple transmitter intern/aus.
std::span<const ResourceString> ConnectionItems(DeviceKind kind, const TSensorEntry& entry);
// The label of the list: rskompensation for thermocouples, rsanschluss otherwise.
ResourceString ConnectionLabel(DeviceKind kind, const TSensorEntry& entry);

// List position -> Anschluss: universal mV 2, potentiometer 3, else the position; Pt the position;
// thermocouple transmitter 2 for position 1 ("aus"), else 0.
int AnschlussOfPosition(DeviceKind kind, const TSensorEntry& entry, int position);
// Anschluss -> the list position the window shows: universal mV and potentiometer 0, else Anschluss;
// thermocouple transmitter 1 when Anschluss is 2, else 0 (so code 1 shows as "intern"); -1 when the
// list has no such position.
int ConnectionPositionOf(DeviceKind kind, const TSensorEntry& entry, int anschluss);

} // namespace parmix
