#pragma once
// Small number and text helpers shared by the device code, the windows and the reports.
#include <cstdint>
#include <string>
#include <string_view>

namespace parmix {

// A single the device sends in two registers, most significant byte first. A first byte of 0xFF,
// a value that is not a number, or one beyond ±1e30 gives 0.
float BytesToSingle(const std::uint8_t* bytes);

// Firmware word as "%02d.%X.%X" of bits 15-8, 7-4 and 3-0; 0 gives the empty text.
std::string VersionText(std::uint16_t word);

float CelsiusToFahrenheit(float x);
float CelsiusDeltaToFahrenheit(float x);
float FahrenheitToCelsius(float x);

// German writes a decimal comma: every "." becomes "," when language is "de".
std::string LocalizeNumberText(std::string_view text, std::string_view language);

// A number with a fixed count of decimals ("%.*f") and the given decimal separator.
std::string FixedText(double value, int decimals, char decimalSeparator);

// Millimetres to printer dots at the given resolution in dots per inch, truncated toward zero.
int MmToPrinterPixels(int mm, int dotsPerInch);

// The text without leading and trailing blanks and control characters (codes below 33), as tags and
// texts from the device or a file may be padded with either.
std::string_view TrimBlanksAndControls(std::string_view text);

// Makes a text usable as a file name: blanks become "_", "<" "(", ">" ")"; " * / : ? \ | are dropped.
std::string FileNameFromText(std::string_view text);

} // namespace parmix
