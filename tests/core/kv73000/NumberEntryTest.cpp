/*
 * Checks the number-entry helpers. ParseDecimal takes a text and a decimal separator and yields a
 * value only when the whole trimmed text is one number. ParseWholeNumber applies the same rule to
 * integers. RoundHalfEven rounds an exact half to the even neighbour.
 */
#include "kv73000/NumberEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace parmix;

TEST(NumberEntry, DecimalTextsAreNumbersOnlyAsAWhole)
{
  struct Case {
    const char* text;
    char separator;
    std::optional<double> value;
  };
  // Either '.' or ',' is read as the decimal mark whatever separator is passed, so "12.5" with ','
  // gives 12.5. Two marks, trailing characters such as a unit, a lone or doubled sign, and the
  // words inf and nan give no value.
  const std::vector<Case> cases{
      {"12,5", ',', 12.5},     {"12.5", '.', 12.5},  {" -3,25 ", ',', -3.25}, {"+4", ',', 4.0},
      {",5", ',', 0.5},        {"1,5e3", ',', 1500}, {"12.5", ',', 12.5},   {"12,5", '.', 12.5},
      {"25.5", ',', 25.5},     {"1.234,5", ',', std::nullopt}, {"1,2,3", '.', std::nullopt},
      {"", ',', std::nullopt}, {"abc", ',', std::nullopt}, {"12 mA", ',', std::nullopt},
      {"inf", '.', std::nullopt}, {"nan", '.', std::nullopt}, {"+-4", ',', std::nullopt}, {"-", ',', std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseDecimal(c.text, c.separator), c.value) << '"' << c.text << '"';
}

TEST(NumberEntry, WholeNumbers)
{
  EXPECT_EQ(ParseWholeNumber("100"), 100);
  EXPECT_EQ(ParseWholeNumber(" -200 "), -200);
  EXPECT_EQ(ParseWholeNumber("+7"), 7);
  EXPECT_EQ(ParseWholeNumber("12,5"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber("abc"), std::nullopt);
  EXPECT_EQ(ParseWholeNumber(""), std::nullopt);
  // Eleven digits are too large for the result, so the parse gives no value rather than a wrapped
  // number.
  EXPECT_EQ(ParseWholeNumber("99999999999"), std::nullopt);
}

TEST(NumberEntry, RoundingTakesHalvesToTheEvenNeighbour)
{
  // 118.5 lies between 118 and 119 and goes to the even 118, while 119.5 goes up to 120; -0.5
  // becomes 0 and -1.5 becomes -2 by the same rule.
  EXPECT_EQ(RoundHalfEven(118.5), 118);
  EXPECT_EQ(RoundHalfEven(119.5), 120);
  EXPECT_EQ(RoundHalfEven(100.4), 100);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  EXPECT_EQ(RoundHalfEven(37.78), 38);
}
