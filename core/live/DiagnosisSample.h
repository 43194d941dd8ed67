#pragma once
// One completed diagnosis poll as a row of numbers, for the trend chart, the CSV export and the
// command-line watch: date and time, seconds, measured value and unit, output and unit, status word.
#include "TempUnit.h"
#include "live/DiagnosisPoll.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix {

struct DiagnosisSample {
  std::string DateTime;   // when the poll ended, ISO 8601 local time (IsoLocalDateTime); set by the poller
  double Seconds = 0.0;   // since polling began
  float Value = 0.0F;     // in the unit shown
  std::string Unit;       // "°C", "°F", "Ohm", "mV" or "%"
  float Output = 0.0F;    // the error level while the output is in its error state
  std::string OutputUnit; // "mA" or "V"
  std::uint16_t Status = 0;
};

// The sample of the last poll; empty until a poll has brought value, status and output.
std::optional<DiagnosisSample> SampleOf(const DiagnosisState& state, TempUnit unit, double seconds);

// The sample's columns in the comma dialect, as DiagnosisCsv (live/DiagnosisCsv.h) writes them after
// the date and time: "time_s,value,unit,output,output_unit,status".
std::string DiagnosisCsvHeader();
// For example "12.500,23.456,°C,7.753,mA,0x0000".
std::string DiagnosisCsvLine(const DiagnosisSample& sample);

} // namespace parmix
