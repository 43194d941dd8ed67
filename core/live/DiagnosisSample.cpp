/*
 * Turns the diagnosis state into a DiagnosisSample and writes its columns in the comma dialect
 * through the shared CSV field formatter.
 */
#include "live/DiagnosisSample.h"

#include "Helpers.h"
#include "live/DiagnosisCsv.h"
#include "live/DiagnosisView.h"
#include "live/OutputSignal.h"

namespace parmix {

std::optional<DiagnosisSample> SampleOf(const DiagnosisState& state, TempUnit unit, double seconds)
{
  const std::optional<float> value = MeasuredInDisplayUnit(state, unit);
  const std::optional<float> output = OutputValueOf(state);
  // The value, the output (which needs OutputPercent) and the status word must all be known.
  // DateTime is left empty for the caller.
  if (!value || !output || !state.StatusWord)
    return std::nullopt;
  DiagnosisSample sample;
  sample.Seconds = seconds;
  sample.Value = *value;
  // MeasuredUnitText begins with a blank meant for the window; trimming gives, for example, "°C"
  // for the CSV and the chart.
  sample.Unit = std::string(TrimBlanksAndControls(MeasuredUnitText(state.Identity.DeviceType, state.SensorCode, unit)));
  sample.Output = *output;
  sample.OutputUnit = std::string(OutputUnitOf(state.OutputType));
  sample.Status = *state.StatusWord;
  return sample;
}

std::string DiagnosisCsvHeader() { return SampleCsvHeader(CsvDialect::Comma); }

std::string DiagnosisCsvLine(const DiagnosisSample& sample) { return SampleCsvFields(sample, CsvDialect::Comma); }

} // namespace parmix
