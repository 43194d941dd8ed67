#pragma once
// What the simulation window shows for a SimulationState: which input and output button is visible,
// and the value controls (slider 0..100, number field, range labels, unit) of the pressed button.
#include "live/SimulationPoll.h"

#include <string>

namespace parmix {

struct SimulationControls {
  bool Visible = false; // only while an input or output button is pressed
  float Minimum = 0.0F; // FloatSpinEdit1's limits, in display units
  float Maximum = 0.0F;
  float Value = 0.0F;
  int SliderPosition = 0; // TrackBar1, percent of the shown range
  std::string LabelBegin; // LabelAnf
  std::string LabelEnd;   // LabelEnd
  std::string UnitLabel;  // LabelMWZ
};

// The controls of the pressed button: the measuring range and InputValue for an input, the output's
// range and OutputValue for an output. Range labels are "%4.1f", a blank and the unit; resistance
// labels carry the number only.
SimulationControls SimulationControlsOf(const SimulationState& state, char decimalSeparator);

// Slider position of a value: (value - minimum) * 100 / (maximum - minimum) rounded, within 0..100;
// 0 when the range has no width.
int SliderPositionOf(float minimum, float maximum, float value);
// The number field's value for a slider position.
float ValueOfSliderPosition(float minimum, float maximum, int position);

} // namespace parmix
