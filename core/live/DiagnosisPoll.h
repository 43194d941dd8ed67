#pragma once
// The diagnosis window's conversation with the transmitter, without the window: after the identity
// read, the configuration read (steps 10 -> 6 -> 7: sensor code, output type and its adjustable
// range, error mode), then the poll every 500 ms (steps 2 -> 8 -> 9: measured value and cold
// junction, status word, output in percent, simulation mode). DiagnosisView.h turns the state into
// texts and lamps.
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"
#include "live/DiagnosisBanner.h"
#include "live/OutputSignal.h"
#include "live/PollTimer.h"

#include <cstdint>
#include <optional>

namespace parmix {

struct DiagnosisReading {
  float Measured = 0.0F;     // registers 0-1, in the device's unit (°C for temperatures)
  float ColdJunction = 0.0F; // registers 2-3, °C
};

struct DiagnosisState {
  DeviceIdentity Identity;
  // Read by the configuration steps, from the PC block or, on DIP switches, from the DIP copies.
  std::uint8_t SensorCode = 0;
  std::uint8_t OutputType = 0;
  std::uint8_t ErrorMode = 0;
  std::optional<OutputRange> OutputLimits; // universal transmitter from firmware 0x200 on PC settings
  PollTimer Timer;
  // The last values, empty while unknown; a failed poll or a tick without answer empties all three,
  // so nothing older than the last poll is ever shown.
  std::optional<DiagnosisReading> Reading;
  std::optional<std::uint16_t> StatusWord;
  std::optional<float> OutputPercent; // registers 12-13
  // Register 1000: the device's simulation mode (0 off); empty while unknown or refused.
  std::optional<std::uint8_t> SimulationMode;
  // The program left a simulation of this device running (told by the simulation window).
  bool SimulationAnnounced = false;
  // Why the last poll brought nothing; None once the device answers again.
  DiagnosisFailure Failure = DiagnosisFailure::None;
  std::uint8_t ExceptionCode = 0;
};

// The 500 ms timer (PollTimer); previousUnfinished: a chain of this window still waits for an answer.
// Identify: run the identity read, check it (IdentityMatches) and start StartDiagnosisSetup;
// Poll: start StartDiagnosisPoll; Missed: abandon the request. A miss is a poll without answer:
// the values go at once (a poll takes well under a tick at 9600 baud).
PollTick DiagnosisTimerTick(DiagnosisState& state, bool previousUnfinished);
// The values are gone for this reason (the master gave up, the identity read went unanswered).
void DiagnosisLost(DiagnosisState& state, DiagnosisFailure failure, std::uint8_t exceptionCode = 0);

// Steps 10 -> 6 -> 7, continuing straight into the first poll. Register 5100 (5120 on DIP switches).
ChainAction StartDiagnosisSetup(DiagnosisState& state, const DeviceIdentity& identity);
// Steps 2 -> 8 -> 9 -> 11 (register 1000; a device that refuses it still polls).
ChainAction StartDiagnosisPoll();
// Every step. An answer that is short, foreign or an exception ends the chain as failed, empties
// the values and the status word (the window shows "-") and keeps why.
ChainAction HandleDiagnosisResponse(int step, const ResponseFrame& answer, DiagnosisState& state);

} // namespace parmix
