#pragma once
// The Pt transmitter's sensor catalogue: seven platinum sensors, all in °C, in the order of the list.
#include "sensors/SensorEntry.h"

#include <array>

namespace parmix {

inline constexpr int kPtSensorTableSize = 7;
extern const std::array<TSensorEntry, kPtSensorTableSize> PtSensorTable;

} // namespace parmix
