#pragma once
// One completed diagnosis poll as a row of numbers, for the trend chart, the CSV export and the
// command-line watch: time, measured value and unit, output and unit, status word.
#include "TempUnit.h"
#include "live/DiagnosisPoll.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix {

struct DiagnosisSample {
  double Seconds = 0.0;   // since polling began
  float Value = 0.0F;     // in the unit shown
  std::string Unit;       // "°C", "°F", "Ohm", "mV" or "%"
  float Output = 0.0F;    // the error level while the output is in its error state
  std::string OutputUnit; // "mA" or "V"
  std::uint16_t Status = 0;
};

// The sample of the last poll; empty until a poll has brought value, status and output.
std::optional<DiagnosisSample> SampleOf(const DiagnosisState& state, TempUnit unit, double seconds);

// CSV with a comma between fields and a decimal point, whatever the user's locale, so that other
// programs read it: "time_s,value,unit,output,output_unit,status".
std::string DiagnosisCsvHeader();
// For example "12.500,23.456,°C,7.753,mA,0x0000".
std::string DiagnosisCsvLine(const DiagnosisSample& sample);

} // namespace parmix
