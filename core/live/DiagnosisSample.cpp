#include "live/DiagnosisSample.h"

#include "Helpers.h"
#include "live/DiagnosisView.h"
#include "live/OutputSignal.h"

#include <cstdio>

namespace parmix {

std::optional<DiagnosisSample> SampleOf(const DiagnosisState& state, TempUnit unit, double seconds)
{
  const std::optional<float> value = MeasuredInDisplayUnit(state, unit);
  const std::optional<float> output = OutputValueOf(state);
  if (!value || !output || !state.StatusWord)
    return std::nullopt;
  DiagnosisSample sample;
  sample.Seconds = seconds;
  sample.Value = *value;
  sample.Unit = std::string(TrimBlanksAndControls(MeasuredUnitText(state.Identity.DeviceType, state.SensorCode, unit)));
  sample.Output = *output;
  sample.OutputUnit = std::string(OutputUnitOf(state.OutputType));
  sample.Status = *state.StatusWord;
  return sample;
}

std::string DiagnosisCsvHeader() { return "time_s,value,unit,output,output_unit,status"; }

std::string DiagnosisCsvLine(const DiagnosisSample& sample)
{
  char status[8];
  std::snprintf(status, sizeof status, "0x%04X", static_cast<unsigned>(sample.Status));
  return FixedText(sample.Seconds, 3, '.') + "," + FixedText(sample.Value, 3, '.') + "," + sample.Unit + "," +
         FixedText(sample.Output, 3, '.') + "," + sample.OutputUnit + "," + status;
}

} // namespace parmix
