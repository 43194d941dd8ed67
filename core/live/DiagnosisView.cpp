/*
 * Turns a DiagnosisState into what the window shows. Status-word bits become lamps and a panel
 * colour. The measured value is converted to the display unit only when it is a temperature. The
 * output is rebuilt from its percent, its type and its range. MakeDiagnosisView starts every text
 * at "-" and fills only what the state holds. On a failure it returns early, leaving just the
 * banner and the Fault panel.
 */
#include "live/DiagnosisView.h"

#include "Helpers.h"
#include "i18n/Strings.h"
#include "live/LiveText.h"

namespace parmix {
namespace {

constexpr std::string_view kUnknown = "-";

std::uint8_t High(std::uint16_t status) { return static_cast<std::uint8_t>(status >> 8); }
std::uint8_t Low(std::uint16_t status) { return static_cast<std::uint8_t>(status & 0xFF); }

bool InErrorState(const DiagnosisState& state) { return state.StatusWord && OutputInErrorState(*state.StatusWord); }

std::string OutputText(const DiagnosisState& state, const DiagnosisDisplay& display)
{
  // Called only when OutputPercent is set, and OutputValueOf returns a value under that same
  // condition, so the dereference has a value.
  const std::string value = PaddedFixed(*OutputValueOf(state), 4, 2, display.DecimalSeparator) + " " +
                            std::string(OutputUnitOf(state.OutputType));
  // In the error state the translated error text takes the place of the percent.
  if (InErrorState(state))
    return value + " (" + display.ErrorOutText + ")";
  return value + " (" + PaddedFixed(*state.OutputPercent, 4, 1, display.DecimalSeparator) + " %)";
}

} // namespace

DiagnosisLamps LampsOfStatus(std::uint16_t status)
{
  // For example, status 0x8002 gives h 0x80, which lights RangeOut, and l 0x02, which lights
  // SensorBreak; the other lamps stay dark.
  const std::uint8_t h = High(status);
  const std::uint8_t l = Low(status);
  DiagnosisLamps lamps;
  lamps.RangeOut = (h & 0x80) != 0;
  lamps.SensorBreak = (l & 0x06) != 0;
  lamps.ParaRange = (h & 0x16) != 0;
  lamps.ParaInput = (h & 0x01) != 0 || (l & 0x80) != 0;
  lamps.DeviceError = (h & 0x08) != 0 || (l & 0x60) != 0;
  return lamps;
}

// Any nonzero bit makes the panel Fault, even a bit that no lamp shows, such as H bit 6 (the error
// state).
DiagnosisPanel PanelOfStatus(std::uint16_t status) { return status == 0 ? DiagnosisPanel::Good : DiagnosisPanel::Fault; }

bool OutputInErrorState(std::uint16_t status) { return (High(status) & 0x40) != 0; }

// Only SensorBreak and DeviceError make the value invalid; a range or parameter lamp leaves it
// shown and plotted.
bool MeasuredValueValid(std::uint16_t status)
{
  const DiagnosisLamps lamps = LampsOfStatus(status);
  return !lamps.SensorBreak && !lamps.DeviceError;
}

bool MeasuresTemperature(std::uint8_t deviceType, std::uint8_t sensorCode)
{
  // The codes 5-8 are excluded only on type 2, matching the cases of MeasuredUnitText, so a
  // non-temperature value is never shown in °F.
  return deviceType != 2 || sensorCode < 5 || sensorCode > 8;
}

std::string MeasuredUnitText(std::uint8_t deviceType, std::uint8_t sensorCode, TempUnit unit)
{
  if (deviceType == 2) {
    switch (sensorCode) {
    case 5:
      return " Ohm";
    case 6:
    case 7:
      return " mV";
    case 8:
      return " %";
    default:
      break;
    }
  }
  // The leading blank separates the unit from the number in the window; SampleOf trims it off.
  return " " + std::string(TempUnitText(unit));
}

DiagnosisView MakeDiagnosisView(const DiagnosisState& state, const DiagnosisDisplay& display)
{
  DiagnosisView view;
  // The cold-junction text is filled even while it is hidden; only its visibility follows
  // SelvikMode.
  view.ColdJunctionVisible = display.SelvikMode;
  view.MeasuredText = view.ColdJunctionText = view.OutputText = std::string(kUnknown);
  const bool simulating = DeviceSimulates(state.SimulationMode, state.SimulationAnnounced);
  // Without a status word the value counts as valid; it is invalid only when a status word says
  // so.
  const bool invalid = state.StatusWord && !MeasuredValueValid(*state.StatusWord);
  view.Banner = BannerOf(state.Failure, simulating, invalid);
  view.BannerText = DiagnosisBannerText(view.Banner, state.ExceptionCode);
  // The failure branch returns before any value text, lamp or simulation colour is set.
  if (state.Failure != DiagnosisFailure::None) {
    view.Panel = DiagnosisPanel::Fault;
    return view;
  }
  if (const std::optional<float> measured = MeasuredInDisplayUnit(state, display.Unit)) {
    // An invalid measurement keeps "-", but the cold-junction text below is still filled.
    if (!invalid)
      view.MeasuredText = PaddedFixed(*measured, 4, 1, display.DecimalSeparator) +
                          MeasuredUnitText(state.Identity.DeviceType, state.SensorCode, display.Unit);
    const bool fahrenheit = display.Unit == TempUnit::Fahrenheit;
    // The cold junction is always in °C, so it follows the Fahrenheit choice whatever the sensor
    // code.
    const float coldJunction = fahrenheit ? CelsiusToFahrenheit(state.Reading->ColdJunction) : state.Reading->ColdJunction;
    view.ColdJunctionText =
        PaddedFixed(coldJunction, 4, 1, display.DecimalSeparator) + " " + std::string(TempUnitText(display.Unit));
  }
  if (state.StatusWord) {
    view.Panel = PanelOfStatus(*state.StatusWord);
    view.Lamps = LampsOfStatus(*state.StatusWord);
    view.LampsKnown = true;
  }
  // Simulation overrides the status colour, but the lamps still show the status word.
  if (simulating)
    view.Panel = DiagnosisPanel::Simulation;
  if (state.OutputPercent)
    view.OutputText = OutputText(state, display);
  return view;
}

std::optional<float> MeasuredInDisplayUnit(const DiagnosisState& state, TempUnit unit)
{
  if (!state.Reading)
    return std::nullopt;
  const bool convert = unit == TempUnit::Fahrenheit && MeasuresTemperature(state.Identity.DeviceType, state.SensorCode);
  return convert ? CelsiusToFahrenheit(state.Reading->Measured) : state.Reading->Measured;
}

std::optional<float> OutputValueOf(const DiagnosisState& state)
{
  if (!state.OutputPercent)
    return std::nullopt;
  // Without read limits a default-constructed OutputRange is passed on.
  const OutputRange limits = state.OutputLimits.value_or(OutputRange{});
  if (InErrorState(state))
    return ErrorOutputValue(state.OutputType, state.ErrorMode, limits);
  return PercentToOutput(OutputRangeOf(state.OutputType, limits), *state.OutputPercent);
}

std::vector<ResourceString> LitLampTexts(const DiagnosisLamps& lamps)
{
  // Entries follow the fixed order below, one per lit lamp; when every lamp is dark the list is
  // empty.
  std::vector<ResourceString> texts;
  if (lamps.RangeOut)
    texts.push_back(rs::diag::rsmesswertausserhalbde);
  if (lamps.SensorBreak)
    texts.push_back(rs::diag::rssensorbrucherkannt);
  if (lamps.ParaRange)
    texts.push_back(rs::diag::rsmessbereichsanfangen);
  if (lamps.ParaInput)
    texts.push_back(rs::diag::rssensortypoderanschlu);
  if (lamps.DeviceError)
    texts.push_back(rs::diag::rsgeraetefehleraustaus);
  return texts;
}

std::string DiagnosisFirmwareText(std::string_view label, std::uint16_t firmware)
{
  return std::string(label) + " " + VersionText(firmware);
}

} // namespace parmix
