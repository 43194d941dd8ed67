/*
 * Prints typed numbers back as they were entered, and picks the decimal sign for a language.
 */
#include "EnteredNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace parmix {

std::string EnteredNumberText(double value, char separator)
{
  if (!std::isfinite(value))
    return {};
  char text[64];
  // Fixed format with no precision gives the shortest text that reads back as the same float; a
  // negative zero prints as "-0" and becomes "0" below.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(value), std::chars_format::fixed);
  if (ec != std::errc{})
    return {};
  std::string result(text, end);
  if (result == "-0")
    result = "0";
  std::replace(result.begin(), result.end(), '.', separator);
  return result;
}

char DecimalSeparatorOfLanguage(std::string_view language) { return language == "en" ? '.' : ','; }

} // namespace parmix
