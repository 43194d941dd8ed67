#pragma once
// The universal transmitter's sensor catalogue and its DIP switch range tables.
#include "DipValueTables.h"
#include "sensors/SensorEntry.h"

#include <array>

namespace parmix {

// 46 rows; several inputs appear twice, once for firmware below 409 (0x199) and once for firmware
// above 512 (0x200), with different minimum spans.
inline constexpr int kSensorTableSize = 46;
extern const std::array<TSensorEntry, kSensorTableSize> SensorTable;

// Columns of DipBeginCodes and DipEndCodes, one per range unit.
inline constexpr int kDipColumnCelsius = 0;
inline constexpr int kDipColumnMillivolt = 1;
inline constexpr int kDipColumnOhm = 2;
inline constexpr int kDipColumnPercent = 3;

// Range begin (32 rows, code in bits 5-9 of the DIP word) and range end (64 rows, bits 10-15).
extern const std::array<TDipValueEntry, 32> DipBeginCodes;
extern const std::array<TDipValueEntry, 64> DipEndCodes;

} // namespace parmix
