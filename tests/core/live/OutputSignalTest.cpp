/*
 * Checks each output code's unit, range and error levels against a table, with codes 8 and 9
 * taking the adjustable range passed in, and the percent conversions in both directions.
 */
#include "live/OutputSignal.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(OutputSignal, UnitRangeAndErrorLevelsOfEveryCode)
{
  const OutputRange adjustable{2.0F, 8.0F};
  struct Case {
    int code;
    const char* unit;
    float begin, end;
    float error1, error2, error3, errorOther;
  };
  // Codes 10 and 255 fall back to the values of code 0 (0 … 20 mA). errorOther is the error level
  // for mode 0, which the table expects to differ from modes 1 to 3.
  const Case cases[] = {
      {0, "mA", 0, 20, 0, 0, 20, 22},        {1, "mA", 4, 20, 4, 3.5F, 20, 22},
      {2, "V", 0, 10, 0, 0, 10, 11},         {3, "V", 0, 5, 0, 0, 5, 5.5F},
      {4, "mA", 0, 10, 0, 0, 10, 11},        {5, "mA", 2, 10, 2, 1.75F, 10, 11},
      {6, "V", 2, 10, 2, 1.75F, 10, 11},     {7, "V", 1, 5, 1, 0.875F, 5, 5.5F},
      {8, "V", 2, 8, 2, 0, 8, 11},           {9, "mA", 2, 8, 2, 0, 8, 22},
      {10, "mA", 0, 20, 0, 0, 20, 22},       {255, "mA", 0, 20, 0, 0, 20, 22},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutputUnitOf(c.code), c.unit) << c.code;
    const OutputRange r = OutputRangeOf(c.code, adjustable);
    EXPECT_EQ(r.Begin, c.begin) << c.code;
    EXPECT_EQ(r.End, c.end) << c.code;
    EXPECT_EQ(ErrorOutputValue(c.code, 1, adjustable), c.error1) << c.code;
    EXPECT_EQ(ErrorOutputValue(c.code, 2, adjustable), c.error2) << c.code;
    EXPECT_EQ(ErrorOutputValue(c.code, 3, adjustable), c.error3) << c.code;
    EXPECT_EQ(ErrorOutputValue(c.code, 0, adjustable), c.errorOther) << c.code;
  }
}

TEST(OutputSignal, PercentConversionBothWaysAndAZeroWidthRange)
{
  // Code 1 is 4 … 20 mA, so 50 % gives 4 + 0.5 · 16 = 12.
  EXPECT_FLOAT_EQ(PercentToOutput(OutputRangeOf(1, {}), 50.0F), 12.0F);
  EXPECT_FLOAT_EQ(OutputToPercent(OutputRangeOf(1, {}), 12.0F), 50.0F);
  EXPECT_FLOAT_EQ(PercentToOutput(OutputRangeOf(7, {}), 25.0F), 2.0F);
  EXPECT_FLOAT_EQ(OutputToPercent({2.0F, 8.0F}, 5.0F), 50.0F);
  // A falling adjustable range is a range too.
  EXPECT_FLOAT_EQ(PercentToOutput({10.0F, 0.0F}, 30.0F), 7.0F);
  EXPECT_FLOAT_EQ(OutputToPercent({10.0F, 0.0F}, 7.0F), 30.0F);
  // On a zero-width range the output is the range's begin, and the percent is 0 rather than the
  // result of dividing by zero.
  EXPECT_EQ(PercentToOutput({3.0F, 3.0F}, 50.0F), 3.0F);
  EXPECT_EQ(OutputToPercent({3.0F, 3.0F}, 3.0F), 0.0F);
}
