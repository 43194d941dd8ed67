/*
 * Stateless number and text conversions: big-endian single decoding, firmware and fixed-decimal
 * formatting, temperature units, millimetre-to-dot scaling, and cleaning text for display and file
 * names.
 */
#include "Helpers.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace parmix {

float BytesToSingle(const std::uint8_t* bytes)
{
  if (bytes[0] == 0xFF)
    return 0.0F;
  // Bytes are combined most significant first: 0x3F 0x80 0x00 0x00 gives the pattern 0x3F800000,
  // which bit_cast reads as 1.0.
  const std::uint32_t pattern = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
  const float value = std::bit_cast<float>(pattern);
  // Infinities also fail the ±1e30 bounds, so only finite values of moderate size come back.
  if (std::isnan(value) || value > 1e30F || value < -1e30F)
    return 0.0F;
  return value;
}

std::string VersionText(std::uint16_t word)
{
  if (word == 0)
    return {};
  char text[16];
  // Example: 0x0213 prints as "02.1.3"; the high byte is written in decimal, the two low nibbles
  // in hexadecimal.
  std::snprintf(text, sizeof text, "%02d.%X.%X", word >> 8, (word >> 4) & 0xF, word & 0xF);
  return text;
}

float CelsiusToFahrenheit(float x) { return static_cast<float>(x * 1.8 + 32.0); }
float CelsiusDeltaToFahrenheit(float x) { return static_cast<float>(x * 1.8); }
float FahrenheitToCelsius(float x) { return static_cast<float>((x - 32.0) / 1.8); }

std::string LocalizeNumberText(std::string_view text, std::string_view language)
{
  std::string result(text);
  if (language == "de")
    for (char& c : result)
      if (c == '.')
        c = ',';
  return result;
}

std::string FixedText(double value, int decimals, char decimalSeparator)
{
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text)
    if (c == '.')
      c = decimalSeparator;
  return text;
}

int MmToPrinterPixels(int mm, int dotsPerInch)
{
  // Dots are mm × dpi / 25.4, computed as ×10/254 in long long so the product cannot overflow int;
  // 10 mm at 300 dpi gives 30000/254 = 118.
  return static_cast<int>(static_cast<long long>(mm) * dotsPerInch * 10 / 254);
}

// The result is a view into the caller's text, which must outlive it; input made only of blanks
// gives an empty view.
std::string_view TrimBlanksAndControls(std::string_view text)
{
  const auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) < 33; };
  while (!text.empty() && blankOrControl(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blankOrControl(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string FileNameFromText(std::string_view text)
{
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case ' ': result += '_'; break;
    case '<': result += '('; break;
    case '>': result += ')'; break;
    case '"': case '*': case '/': case ':': case '?': case '\\': case '|': break;
    default: result += c;
    }
  }
  return result;
}

} // namespace parmix
