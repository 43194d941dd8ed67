#pragma once
// A comparison in words, as parmix-cli diff prints it and the commissioning record keeps it as a
// compare's outcome: the kinds when they differ, "Keine Unterschiede." or the differing fields with
// both values (left | right), then what was not compared and why. Each line ends with "\n".
#include "compare/DeviceComparison.h"

#include <string>

namespace parmix {

std::string ComparisonText(const DeviceComparison& comparison, const std::string& leftName,
                           const std::string& rightName);

} // namespace parmix
