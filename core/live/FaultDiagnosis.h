#pragma once
// The fault diagnosis window's conversation, for a device with a relay output and a signal output.
// No transmitter of this program has these registers; the layout is this program's own:
//   102 (step 16)    PC mode
//   2000 (step 17)   unit of the primary value in the low byte: 0 volts, anything else milliamperes
//   2010 (step 18)   configuration word, kept as read
//   0-4 (step 2)     primary value (single), secondary value in % (single), status word
//   1000 (step 19)   simulation mode in the low byte, 0 off (as on the transmitters)
//   11 (step 15)     written 1 to acknowledge a fault
// Polling and misses follow the diagnosis window (PollTimer).
#include "device/ChainAction.h"
#include "device/ResponseFrame.h"
#include "i18n/ResourceString.h"
#include "live/DiagnosisBanner.h"
#include "live/DiagnosisView.h"
#include "live/PollTimer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

struct FaultDiagnosisReading {
  float Primary = 0.0F;
  float Secondary = 0.0F;
  std::uint16_t Status = 0;
};

struct FaultDiagnosisState {
  PollTimer Timer;
  std::uint8_t PcMode = 1;
  bool PrimaryInVolts = false;
  std::uint16_t ConfigurationWord = 0;
  bool AcknowledgePressed = false; // ButtonQuittung since the last tick
  // Empty while unknown: a failed poll or a tick without answer empties it at once.
  std::optional<FaultDiagnosisReading> Reading;
  std::optional<std::uint8_t> SimulationMode; // register 1000; empty while unknown or refused
  bool SimulationAnnounced = false;           // the program left a simulation running
  DiagnosisFailure Failure = DiagnosisFailure::None;
  std::uint8_t ExceptionCode = 0;
};

// The values are gone for this reason.
void FaultDiagnosisLost(FaultDiagnosisState& state, DiagnosisFailure failure, std::uint8_t exceptionCode = 0);

// Steps 16 -> 17 -> 18.
ChainAction StartFaultDiagnosisSetup(FaultDiagnosisState& state);
// Step 15 (the acknowledgement, when pressed since the last tick) or steps 2 -> 19.
ChainAction StartFaultDiagnosisPoll(FaultDiagnosisState& state);
ChainAction HandleFaultDiagnosisResponse(int step, const ResponseFrame& answer, FaultDiagnosisState& state);
PollTick FaultDiagnosisTimerTick(FaultDiagnosisState& state, bool previousUnfinished);

inline constexpr std::string_view kLampOff = "IDB_LED_OFF";
inline constexpr std::string_view kLampYellow = "IDB_LED_GE";
inline constexpr std::string_view kLampRed = "IDB_LED_RT";
inline constexpr std::string_view kLampUnknown = "IDB_LED_UNKNOWN"; // no status word: the lamp says nothing

// The lamp pictures by status bit.
struct FaultDiagnosisLamps {
  std::string_view GWmin = kLampOff;       // bit 0, yellow
  std::string_view GWmax = kLampOff;       // bit 3, yellow
  std::string_view Primary = kLampOff;     // bit 4
  std::string_view Secondary = kLampOff;   // bit 5
  std::string_view ErrRange = kLampOff;    // bit 8
  std::string_view ErrExtRange = kLampOff; // bit 9
  std::string_view ErrNE43 = kLampOff;     // bit 10
  std::string_view Quittung = kLampOff;    // bit 11; the acknowledge group is shown while set
  std::string_view Relais = kLampOff;      // bit 12, yellow
  std::string_view Fault = kLampOff;       // bit 13
  std::string_view ErrConf = kLampOff;     // bit 14
  std::string_view ErrDevice = kLampOff;   // bit 15
  bool operator==(const FaultDiagnosisLamps&) const = default;
};

FaultDiagnosisLamps FaultLampsOfStatus(std::uint16_t status);

// Red lamps (bits 4, 5, 8-11, 13-15) mean a fault; the yellow limits and the relay do not.
DiagnosisPanel FaultPanelOfStatus(std::uint16_t status);

struct FaultDiagnosisView {
  std::string PrimaryText;   // "%5.2f" and the unit, e.g. "-10.00 mA"; "-" while unknown or invalid
  std::string SecondaryText; // "%5.1f %", e.g. "-50,0 %"
  DiagnosisPanel Panel = DiagnosisPanel::Neutral;
  DiagnosisBanner Banner = DiagnosisBanner::None;
  std::string BannerText;
  FaultDiagnosisLamps Lamps; // all kLampUnknown while no status word is known
  bool AcknowledgeVisible = false;     // LED_Quittung, Label2, ButtonQuittung
  ResourceString RelayText;            // mwOut: faultdiag.rsaktiv or rsinaktiv
  ResourceString FaultOutputText;      // mwOut1
};

FaultDiagnosisView MakeFaultDiagnosisView(const FaultDiagnosisState& state, char decimalSeparator);

// The window caption: "Diagnose" + " - " + the port name, or "Diagnose" alone without a port.
std::string FaultDiagnosisCaption(std::string_view title, std::string_view portName);

} // namespace parmix
