/*
 * Pads FixedText's result with leading spaces up to width; a text already wider than width is left
 * whole.
 */
#include "live/LiveText.h"

#include "Helpers.h"

namespace parmix {

std::string PaddedFixed(double value, int width, int decimals, char decimalSeparator)
{
  std::string text = FixedText(value, decimals, decimalSeparator);
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

} // namespace parmix
