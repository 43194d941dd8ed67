#pragma once
// What a device window's editor reports for its lists and number fields. The universal and the
// Pt/thermocouple editors both describe their controls with these.
#include <string>
#include <vector>

namespace parmix {

// A drop-down list or radio group: its items in the current language and the selected position (-1: none).
struct ListView {
  std::vector<std::string> Items;
  int Selected = -1;
  bool operator==(const ListView&) const = default;
};

// A number field: its value, limits and whether it has the red background of a span error.
struct NumberFieldView {
  float Value = 0.0F;
  float Min = 0.0F;
  float Max = 0.0F;
  bool Alert = false;
  bool operator==(const NumberFieldView&) const = default;
};

// The background of a number field in a span error: red 255, green 188, blue 193.
inline constexpr unsigned kAlertColour = 0xFFBCC1;

} // namespace parmix
