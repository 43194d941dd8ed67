#pragma once
// The thermocouple transmitter's sensor catalogue: thirteen thermocouple types, all in °C, in the
// order of the list. DipCode 7 is skipped (type L has 8): a DIP word of 7 means "no DIP setting".
#include "sensors/SensorEntry.h"

#include <array>

namespace parmix {

inline constexpr int kTcSensorTableSize = 13;
extern const std::array<TSensorEntry, kTcSensorTableSize> TcSensorTable;

} // namespace parmix
