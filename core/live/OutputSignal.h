#pragma once
// The output signals by output code (0 "0 ... 20 mA" … 7 "1 ... 5 V", 8 adjustable voltage,
// 9 adjustable current; any other code counts as 0 ... 20 mA): unit, range, the conversion from and
// to the percent of the span the device reports and takes, and the level on sensor error.
#include <string_view>

namespace parmix {

struct OutputRange {
  float Begin = 0.0F;
  float End = 0.0F;
};

// "V" for the voltage outputs 2, 3, 6, 7, 8; "mA" for every other code.
std::string_view OutputUnitOf(int code);

// The range in the output's unit; the adjustable outputs 8 and 9 span adjustable (registers
// 5201-5204, zero when the device has none).
OutputRange OutputRangeOf(int code, OutputRange adjustable);

// Percent of the span (0 at the begin, 100 at the end) -> output value, and back. A range without
// width (an adjustable output with begin = end) gives its begin, and 0 %.
float PercentToOutput(OutputRange range, float percent);
float OutputToPercent(OutputRange range, float value);

// The output level the device drives while the sensor is faulty, by error mode (register 5207):
// 1 the range begin, 2 below it, 3 the range end, anything else above it.
float ErrorOutputValue(int code, int errorMode, OutputRange adjustable);

} // namespace parmix
