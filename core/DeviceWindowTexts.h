#pragma once
// The caption and the heading (Label1) of a device window, the same rule for every kind.
#include "DeviceKind.h"

#include <string>
#include <string_view>

namespace parmix {

// "Parmix :: " + model name, then " - " + the file's name without folder (and " *" while the data
// differ from the file), or without a file " :: " + the company ("Korvath Instruments" when empty).
// Example: "Parmix :: VEXA-K732-Pt - tank1.dat *".
std::string DeviceWindowTitle(DeviceKind kind, std::string_view fileName, bool dataChanged,
                              std::string_view companyText);

// The device description in the language, a blank and the model name, e.g.
// "Pt-Temp.-Messumformer VEXA-K732-Pt".
std::string DeviceWindowHeading(DeviceKind kind, std::string_view language);

} // namespace parmix
