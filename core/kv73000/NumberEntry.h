#pragma once
// Numbers typed into the windows' edit fields and grid cells. A text is a number only as a whole:
// "12,5" and "12.5" alike (a comma or a point marks the decimals in every locale, neither groups
// digits), but neither "1.234,5" nor "12 mA".
#include <optional>
#include <string_view>

namespace parmix {

// A decimal number with the given separator, a point or a comma (one of them), optionally signed and with an exponent ("1,5e3");
// blanks around it are ignored. nullopt for anything else, the empty text included.
std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator);

// A whole number, optionally signed; blanks around it are ignored.
std::optional<int> ParseWholeNumber(std::string_view text);

// Nearest whole number, halves to the even neighbour (118.5 -> 118, 100.5 -> 100, 37.5 -> 38).
int RoundHalfEven(double value);

} // namespace parmix
