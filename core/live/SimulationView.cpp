/*
 * Turns a SimulationState into the value controls of the pressed button. The range comes from the
 * measuring range for an input button, or from SimulationOutputRange for an output button, and the
 * slider position is derived from the value within that range. SliderPositionOf and
 * ValueOfSliderPosition map between the slider's 0..100 and a value in the shown range.
 */
#include "live/SimulationView.h"

#include "live/LiveText.h"

#include <algorithm>
#include <cmath>

namespace parmix {
namespace {

std::string RangeLabel(float value, const std::string& unit, char decimalSeparator)
{
  std::string text = PaddedFixed(value, 4, 1, decimalSeparator);
  // The unit follows after a blank only when there is one, so an empty unit leaves the bare
  // number.
  if (!unit.empty())
    text += " " + unit;
  return text;
}

} // namespace

int SliderPositionOf(float minimum, float maximum, float value)
{
  if (maximum == minimum)
    return 0;
  // Computed in double so the difference is not rounded in float. Range 4..20 with value 12 gives
  // (12-4)*100/16 = 50, and values outside the range clamp to 0 or 100.
  const double position = std::round((static_cast<double>(value) - minimum) * 100.0 / (static_cast<double>(maximum) - minimum));
  return static_cast<int>(std::clamp(position, 0.0, 100.0));
}

float ValueOfSliderPosition(float minimum, float maximum, int position)
{
  // The inverse of SliderPositionOf, with neither rounding nor clamping: position 50 in 4..20
  // gives 12.
  return minimum + (maximum - minimum) * static_cast<float>(position) / 100.0F;
}

SimulationControls SimulationControlsOf(const SimulationState& state, char decimalSeparator)
{
  SimulationControls c;
  if (IsInputButton(state.Pressed)) {
    c.Minimum = state.RangeBegin;
    c.Maximum = state.RangeEnd;
    c.Value = state.InputValue;
    c.UnitLabel = state.InputUnit;
    // Resistance range labels carry the number only, while UnitLabel still shows InputUnit.
    const std::string labelUnit = state.Pressed == SimulationButton::InputOhm ? std::string() : state.InputUnit;
    c.LabelBegin = RangeLabel(c.Minimum, labelUnit, decimalSeparator);
    c.LabelEnd = RangeLabel(c.Maximum, labelUnit, decimalSeparator);
  } else if (IsOutputButton(state.Pressed)) {
    const OutputRange range = SimulationOutputRange(state);
    c.Minimum = range.Begin;
    c.Maximum = range.End;
    c.Value = state.OutputValue;
    c.UnitLabel = state.OutputUnit;
    c.LabelBegin = RangeLabel(c.Minimum, state.OutputUnit, decimalSeparator);
    c.LabelEnd = RangeLabel(c.Maximum, state.OutputUnit, decimalSeparator);
  } else {
    // With no input or output button pressed, the controls stay hidden and keep their zero values.
    return c;
  }
  c.Visible = true;
  c.SliderPosition = SliderPositionOf(c.Minimum, c.Maximum, c.Value);
  return c;
}

} // namespace parmix
