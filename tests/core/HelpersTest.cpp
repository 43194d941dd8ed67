/*
 * Pins the byte and text helpers to fixed cases. These cover the two CRC-16 variants, big-endian
 * single decoding that maps non-finite or huge values to 0, and version text. They also cover
 * temperature conversion and the number, file-name, trimming and printer-pixel formatting.
 */
#include "Crc16.h"
#include "Helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace parmix;

TEST(Crc16, CheckValuesOfBothVariants)
{
  // The nine ASCII digits are a common CRC check input, so their results tell the two variants
  // apart.
  const std::string check = "123456789";
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(check.data()), check.size());
  EXPECT_EQ(Crc16Arc(bytes), 0xBB3D);
  EXPECT_EQ(Crc16Modbus(bytes), 0x4B37);
  // 01 03 00 00 00 01 is sent with the CRC bytes 84 0A (low byte first).
  const std::array<std::uint8_t, 6> request{0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
  EXPECT_EQ(Crc16Modbus(request), 0x0A84);
}

TEST(BytesToSingle, DecodesBigEndianAndRejectsOutliers)
{
  struct Case { std::array<std::uint8_t, 4> bytes; float expected; };
  const std::vector<Case> cases{
      {{0x41, 0x20, 0x00, 0x00}, 10.0F},
      {{0xC2, 0xC8, 0x00, 0x00}, -100.0F},
      {{0xFF, 0x00, 0x00, 0x00}, 0.0F},   // first byte 0xFF
      {{0x7F, 0x80, 0x00, 0x00}, 0.0F},   // +infinity
      {{0xFF, 0x80, 0x00, 0x00}, 0.0F},   // -infinity
      {{0x7F, 0xC0, 0x00, 0x00}, 0.0F},   // NaN
      {{0x7C, 0xF0, 0xBD, 0xC2}, 0.0F},   // about 1e37, above 1e30
      {{0xFC, 0xF0, 0xBD, 0xC2}, 0.0F},   // about -1e37
      {{0x00, 0x00, 0x00, 0x00}, 0.0F},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BytesToSingle(c.bytes.data()), c.expected) << int(c.bytes[0]) << " " << int(c.bytes[1]);
}

TEST(VersionText, FormatsThreeParts)
{
  EXPECT_EQ(VersionText(0), "");
  // The high byte prints in decimal with at least two digits and each low nibble as one hex digit;
  // e.g. 0x0A3F gives 10, 3 and F, while 0 gives an empty text.
  EXPECT_EQ(VersionText(0x0123), "01.2.3");
  EXPECT_EQ(VersionText(0x0A3F), "10.3.F");
  EXPECT_EQ(VersionText(0x9999), "153.9.9");
}

TEST(TemperatureConversion, UsesOnlyTheTwoConstants)
{
  EXPECT_FLOAT_EQ(CelsiusToFahrenheit(100.0F), 212.0F);
  EXPECT_FLOAT_EQ(CelsiusToFahrenheit(-200.0F), -328.0F);
  EXPECT_FLOAT_EQ(CelsiusDeltaToFahrenheit(10.0F), 18.0F);
  EXPECT_FLOAT_EQ(FahrenheitToCelsius(212.0F), 100.0F);
  EXPECT_FLOAT_EQ(FahrenheitToCelsius(32.0F), 0.0F);
}

TEST(TextHelpers, LocalizeNumberAndFileNameAndPrinterPixels)
{
  // Only "de" gets a decimal comma; each other language shown keeps the point.
  EXPECT_EQ(LocalizeNumberText("12.50", "de"), "12,50");
  EXPECT_EQ(LocalizeNumberText("12.50", "en"), "12.50");
  EXPECT_EQ(LocalizeNumberText("12.50", "fr"), "12.50");
  // Characters a file name cannot hold are dropped, blanks become underscores and angle brackets
  // become parentheses.
  EXPECT_EQ(FileNameFromText("TT 101 <A>/B"), "TT_101_(A)B");
  EXPECT_EQ(FileNameFromText("a\"b*c/d:e?f\\g|h"), "abcdefgh");
  EXPECT_EQ(TrimBlanksAndControls(" \t TT 101\r\n "), "TT 101");
  EXPECT_EQ(TrimBlanksAndControls(" \x01 "), "");
  // 2.25 to one decimal gives 2,2, and the separator is whatever character is passed.
  EXPECT_EQ(FixedText(2.25, 1, ','), "2,2");
  EXPECT_EQ(FixedText(-0.5, 3, '.'), "-0.500");
  EXPECT_EQ(MmToPrinterPixels(10, 600), 236);
  // Negative lengths mirror positive ones, 236 and -236.
  EXPECT_EQ(MmToPrinterPixels(-10, 600), -236);
}
