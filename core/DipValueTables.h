#pragma once
// DIP switch value tables: a range value written as text, one text per column, and the switch code
// that stands for it. The universal transmitter's tables (kv73000/SensorTable.h) and the Pt and
// thermocouple transmitters' tables below share this row type and the lookup.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace parmix {

struct TDipValueEntry {
  std::array<std::string_view, 4> ValueText; // an empty text holds no value
  std::uint8_t SwitchCode;
};

// The number a value text stands for; a text that is not a number (empty, "TIN") gives
// kDipNoValue, which no range value equals.
inline constexpr double kDipNoValue = -111111.1;
double DipTableValue(std::string_view text);

// The switch code of the first row whose text in the column equals the value exactly.
std::optional<std::uint8_t> FindSwitchCode(std::span<const TDipValueEntry> table, int column, double value);

// Range begin and end tables of the Pt transmitter (column 0) and the thermocouple transmitter
// (column 3), in °C. Columns 1 and 2 are not used and hold no values.
inline constexpr int kDipColumnPt = 0;
inline constexpr int kDipColumnThermocouple = 3;
extern const std::array<TDipValueEntry, 32> DipAnfangTable;
extern const std::array<TDipValueEntry, 64> DipEndeTable;

} // namespace parmix
