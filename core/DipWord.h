#pragma once
// The DIP switch word: the 20 switch positions that would make the current settings (bits 0-9 on
// block S1, bits 10-19 on S2), or 7 when the switches cannot make them and only PC mode can.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "sensors/SensorEntry.h"

#include <cstdint>

namespace parmix {

inline constexpr std::uint32_t kNoDipWord = 7;

// The window selections the word is built from.
struct DipInputs {
  const TSensorEntry* entry = nullptr; // the selected catalogue row; nullptr: none selected
  int connectionPosition = 0;          // position in the connection (compensation) list
  float rangeBegin = 0.0F;             // in the row's own unit (°C for temperatures, never °F)
  float rangeEnd = 100.0F;
  int outputCode = 0;                  // universal: OutputCodeOf(list position); Pt, thermocouple: 0-3
  int characteristicPosition = 0;      // 0 rising, 1 falling
  int errorPosition = 0;               // position in the error-behaviour list
};

// Universal: DipCode (bits 0-4 with the connection position in bits 3-4 for resistance inputs and
// thermocouples), begin code (5-9), end code (10-15), output (16-17), characteristic (18), error
// behaviour (19). Pt: DipCode in 0-2, connection 3-4, then as universal. Thermocouple: DipCode in
// 0-3, bit 4 for compensation "aus", then as universal. 7 when no row is selected, the sensor has no
// DIP code, the range values are not in the tables, the universal thermocouple uses the manual cold
// junction, the output code is above 3 or the error behaviour above 1; also for positions that
// the lists do not have.
std::uint32_t ComputeDipWord(DeviceKind kind, const DipInputs& inputs);

// Which block of the record a window shows: the PC settings, or the settings of the DIP switches.
enum class RecordBlock { Pc, Dip };
inline RecordBlock ShownBlock(const TDeviceParams& params) { return params.PcMode != 0 ? RecordBlock::Pc : RecordBlock::Dip; }

// The selections a window shows for a block of the record: the first row offered for the record's
// firmware with the block's sensor code, its connection position (ConnectionPositionOf), the range,
// the output position as the list shows it (universal OutputCodeOf(OutputIndexOf(code AND 15));
// Pt and thermocouple code AND 15 when 1-3, else 0), characteristic AND 1, and the error behaviour
// (universal Fehler AND 3 or DipFehler AND 1; Pt and thermocouple AND 1).
DipInputs DipInputsOf(const TDeviceParams& params, DeviceKind kind, RecordBlock block = RecordBlock::Pc);

} // namespace parmix
