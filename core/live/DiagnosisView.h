#pragma once
// What the diagnosis window shows for a DiagnosisState: the value texts, the five status lamps and
// the panel colour, and the firmware line.
#include "TempUnit.h"
#include "i18n/ResourceString.h"
#include "live/DiagnosisPoll.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct PanelRgb {
  std::uint8_t Red;
  std::uint8_t Green;
  std::uint8_t Blue;
  bool operator==(const PanelRgb&) const = default;
};
inline constexpr PanelRgb kPanelGood{174, 242, 187};
inline constexpr PanelRgb kPanelFault{242, 174, 174};
inline constexpr PanelRgb kPanelSimulation{250, 224, 140};

// Panel colour: Neutral (the window's own) until a status word has been read; Simulation (amber)
// while the device simulates, so a simulated value never looks like an ordinary reading.
enum class DiagnosisPanel { Neutral, Good, Fault, Simulation };

// The lamps, lit (red) while their condition holds. Status word: high byte H, low byte L.
struct DiagnosisLamps {
  bool RangeOut = false;    // LEDrangeout: H bit 7
  bool SensorBreak = false; // LEDsensorbruch: L bit 1 or 2
  bool ParaRange = false;   // LEDparaRange: H bit 1, 2 or 4
  bool ParaInput = false;   // LEDparaInput: H bit 0 or L bit 7
  bool DeviceError = false; // LEDdeviceError: H bit 3, or L bit 5 or 6
  bool operator==(const DiagnosisLamps&) const = default;
};

DiagnosisLamps LampsOfStatus(std::uint16_t status);
// Both bytes zero: all is well.
DiagnosisPanel PanelOfStatus(std::uint16_t status);
// H bit 6: the output stands at its error level.
bool OutputInErrorState(std::uint16_t status);
// A sensor break or a device fault: the value in registers 0-1 is not a measurement.
bool MeasuredValueValid(std::uint16_t status);

// Whether the measured value is a temperature (and follows the display unit): on type-2 devices every
// sensor code but 5 (resistance), 6 and 7 (mV) and 8 (potentiometer); on others always.
bool MeasuresTemperature(std::uint8_t deviceType, std::uint8_t sensorCode);
// The unit after the measured value: on type-2 devices " Ohm" (sensor code 5), " mV" (6, 7),
// " %" (8, the potentiometer), else a blank and the temperature unit.
std::string MeasuredUnitText(std::uint8_t deviceType, std::uint8_t sensorCode, TempUnit unit);

struct DiagnosisDisplay {
  TempUnit Unit = TempUnit::Celsius;
  char DecimalSeparator = '.';
  bool SelvikMode = false;
  std::string ErrorOutText; // the translated diag.rserrorout ("FEHLER" in German)
};

struct DiagnosisView {
  std::string MeasuredText;     // mwTemp, e.g. "212.0 °F"; "-" while unknown or invalid
  std::string ColdJunctionText; // mwVergl
  bool ColdJunctionVisible = false;
  std::string OutputText;       // mwOut, e.g. "12.00 mA (50.0 %)" or "22.00 mA (FEHLER)"
  DiagnosisPanel Panel = DiagnosisPanel::Neutral;
  DiagnosisLamps Lamps;
  bool LampsKnown = false; // false: no status word from the last poll, the lamps say nothing
  DiagnosisBanner Banner = DiagnosisBanner::None;
  std::string BannerText;  // in the user's language; empty without a banner
};

DiagnosisView MakeDiagnosisView(const DiagnosisState& state, const DiagnosisDisplay& display);

// The measured value in the unit shown (temperatures in °F when so chosen); empty while unknown.
std::optional<float> MeasuredInDisplayUnit(const DiagnosisState& state, TempUnit unit);
// The output in its unit: the error level while the status says the output is in its error state;
// empty while unknown.
std::optional<float> OutputValueOf(const DiagnosisState& state);
// The lamps' texts, for the lit ones, in the order of the window.
std::vector<ResourceString> LitLampTexts(const DiagnosisLamps& lamps);

// Label4: the translated diag.rsfirmware, a blank and the version ("Firmware:  02.1.0").
std::string DiagnosisFirmwareText(std::string_view label, std::uint16_t firmware);

} // namespace parmix
