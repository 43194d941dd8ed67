#pragma once
// The program-wide temperature unit of the display. Records always hold °C; °F exists only in
// controls and texts.
#include <string_view>

namespace parmix {

enum class TempUnit : int { Celsius = 0, Fahrenheit = 1 };

// "°C" or "°F".
inline std::string_view TempUnitText(TempUnit unit) { return unit == TempUnit::Fahrenheit ? "°F" : "°C"; }

} // namespace parmix
