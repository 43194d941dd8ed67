#pragma once
// Number texts of the live windows: "%W.Df" with the user's decimal separator, padded on the left
// to the width like the C format.
#include <string>

namespace parmix {

std::string PaddedFixed(double value, int width, int decimals, char decimalSeparator);

} // namespace parmix
