#include "kv73000/NumberEntry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace parmix {
namespace {

std::string_view TrimBlanks(std::string_view text)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator)
{
  text = TrimBlanks(text);
  std::string plain;
  bool separatorSeen = false;
  for (char c : text) {
    // Users type the separator of their keyboard, not of their locale: a comma and a point both
    // mark the decimals, and neither groups digits (so "25.5" is never 255).
    if (c == decimalSeparator || c == '.' || c == ',') {
      if (separatorSeen)
        return std::nullopt;
      separatorSeen = true;
      plain += '.';
    } else {
      plain += c;
    }
  }
  std::string_view digits = plain;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-')
      return std::nullopt;
  }
  const std::string_view unsignedPart = !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
  // from_chars also reads "inf" and "nan", which no number field accepts.
  if (unsignedPart.empty() || !(IsDigit(unsignedPart.front()) || unsignedPart.front() == '.'))
    return std::nullopt;
  double value = 0.0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
  if (ec != std::errc{} || ptr != end || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> ParseWholeNumber(std::string_view text)
{
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-')
      return std::nullopt;
  }
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc{} || ptr != end)
    return std::nullopt;
  return value;
}

int RoundHalfEven(double value)
{
  constexpr double kLimit = static_cast<double>(std::numeric_limits<int>::max());
  if (!(std::fabs(value) < kLimit))
    return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  // nearbyint rounds in the default mode, to nearest with ties to even.
  return static_cast<int>(std::nearbyint(value));
}

} // namespace parmix
