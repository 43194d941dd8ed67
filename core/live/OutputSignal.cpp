/*
 * Output codes 0-7 are looked up in a fixed table of range and error levels, while codes 8 and 9
 * take the caller's adjustable range. Codes outside the table fall back to row 0. The percent
 * conversions are linear over whichever range was chosen.
 */
#include "live/OutputSignal.h"

#include <array>

namespace parmix {
namespace {

struct FixedOutput {
  OutputRange Range;
  float BelowBegin; // error mode 2
  float AboveEnd;   // any error mode other than 1, 2, 3
};

// Codes 0-7; 8 and 9 are adjustable.
constexpr std::array<FixedOutput, 8> kFixedOutputs{{
    {{0.0F, 20.0F}, 0.0F, 22.0F},
    {{4.0F, 20.0F}, 3.5F, 22.0F},
    {{0.0F, 10.0F}, 0.0F, 11.0F},
    {{0.0F, 5.0F}, 0.0F, 5.5F},
    {{0.0F, 10.0F}, 0.0F, 11.0F},
    {{2.0F, 10.0F}, 1.75F, 11.0F},
    {{2.0F, 10.0F}, 1.75F, 11.0F},
    {{1.0F, 5.0F}, 0.875F, 5.5F},
}};

bool IsAdjustable(int code) { return code == 8 || code == 9; }

const FixedOutput& FixedOutputOf(int code)
{
  // Codes outside 0-7, including 8 and 9, read row 0; the callers test IsAdjustable first.
  return (code >= 0 && code < static_cast<int>(kFixedOutputs.size())) ? kFixedOutputs[static_cast<std::size_t>(code)]
                                                                       : kFixedOutputs[0];
}

} // namespace

std::string_view OutputUnitOf(int code)
{
  switch (code) {
  case 2:
  case 3:
  case 6:
  case 7:
  case 8:
    return "V";
  default:
    return "mA";
  }
}

OutputRange OutputRangeOf(int code, OutputRange adjustable)
{
  return IsAdjustable(code) ? adjustable : FixedOutputOf(code).Range;
}

float PercentToOutput(OutputRange range, float percent)
{
  // For example, 4-20 mA at 25 % gives 4 + 16 * 25 / 100 = 8 mA.
  return range.Begin + (range.End - range.Begin) * percent / 100.0F;
}

float OutputToPercent(OutputRange range, float value)
{
  const float width = range.End - range.Begin;
  // Avoids dividing by zero for an adjustable range whose begin equals its end.
  if (width == 0.0F)
    return 0.0F;
  return (value - range.Begin) * 100.0F / width;
}

float ErrorOutputValue(int code, int errorMode, OutputRange adjustable)
{
  const OutputRange range = OutputRangeOf(code, adjustable);
  switch (errorMode) {
  case 1:
    return range.Begin;
  case 3:
    return range.End;
  case 2:
    return IsAdjustable(code) ? 0.0F : FixedOutputOf(code).BelowBegin;
  default:
    // Adjustable outputs have no table row: code 8 (volts) gives 11, code 9 (milliamperes) gives
    // 22.
    if (IsAdjustable(code))
      return code == 8 ? 11.0F : 22.0F;
    return FixedOutputOf(code).AboveEnd;
  }
}

} // namespace parmix
