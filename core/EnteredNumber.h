#pragma once
// Numbers the user types (line resistance, manual cold-junction temperature) printed as entered:
// the record holds them as single-precision floats, and the shortest text that gives back the same
// float is the text that was typed (1.25 stays 1.25, 2 stays 2), not a rounding of it to one decimal.
#include <string>
#include <string_view>

namespace parmix {

// The shortest fixed-point text of value as a float, with separator as the decimal sign; empty for a
// value that is not a number.
std::string EnteredNumberText(double value, char separator);

// The decimal sign of a language's numbers: a comma in German and French, a point in English.
char DecimalSeparatorOfLanguage(std::string_view language);

} // namespace parmix
