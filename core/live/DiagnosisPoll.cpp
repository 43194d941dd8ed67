/*
 * Drives the diagnosis conversation as a chain of numbered steps. StartDiagnosisSetup stores the
 * identity and sends step 10. Each answer passed to HandleDiagnosisResponse stores its field in
 * DiagnosisState and sends the next request: 10 -> 6 -> 7 for the configuration, then 2 -> 8 -> 9
 * -> 11 for each poll. The settings block (PC or DIP) is chosen from the stored identity on every
 * step, so StartDiagnosisSetup must run before any answer is handled. Polling turns on only after
 * step 7. A missing answer at any step but 11 ends the chain through DiagnosisLost, which empties
 * the live values and records why.
 */
#include "live/DiagnosisPoll.h"

#include "device/BigEndian.h"

namespace parmix {
namespace {

// The lowest firmware version for which ReadsOutputLimits reads the output range together with the
// output type; versions compare as plain numbers.
constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;

// Any nonzero DevicePcMode counts as PC settings; zero selects the DIP copies.
bool OnPcSettings(const DeviceIdentity& identity) { return identity.DevicePcMode != 0; }

const SettingsRegisters& SettingsOf(const DeviceIdentity& identity)
{
  return OnPcSettings(identity) ? kPcSettings : kDipSettings;
}

// The DIP copy of the output is one register: the adjustable range exists only in the PC settings.
bool ReadsOutputLimits(const DeviceIdentity& identity)
{
  // All four conditions must hold. For example, the same device with firmware 0x1FF, or on DIP
  // switches, reads only settings.output, and OutputLimits stays empty.
  return identity.DeviceType == 2 && identity.DeviceVariant == 0 && identity.FirmwareVersion >= kAdjustableOutputFirmware &&
         OnPcSettings(identity);
}

// Both StartDiagnosisPoll and the end of setup at step 7 come through here, so every poll begins
// at step 2.
ChainAction ReadLiveValues() { return ChainAction::Send(2, ReadRegisters(kLiveValues)); }

// Shared failure path: FailureOfAnswer classifies the answer and fills the exception code, the
// live values are emptied, and the chain ends as failed.
ChainAction Blank(DiagnosisState& state, const ResponseFrame& answer)
{
  std::uint8_t code = 0;
  const DiagnosisFailure failure = FailureOfAnswer(answer, code);
  DiagnosisLost(state, failure, code);
  return ChainAction::Fail();
}

} // namespace

PollTick DiagnosisTimerTick(DiagnosisState& state, bool previousUnfinished)
{
  // Only a Missed tick changes the state here; Identify and Poll are returned for the caller to
  // act on.
  const PollTick tick = state.Timer.Tick(previousUnfinished);
  if (tick == PollTick::Missed)
    DiagnosisLost(state, DiagnosisFailure::NoAnswer);
  return tick;
}

// Sensor code, output type, limits and error mode stay as they are; only the four live values are
// emptied, so the view falls back to "-".
void DiagnosisLost(DiagnosisState& state, DiagnosisFailure failure, std::uint8_t exceptionCode)
{
  state.Failure = failure;
  state.ExceptionCode = exceptionCode;
  state.Reading.reset();
  state.StatusWord.reset();
  state.OutputPercent.reset();
  state.SimulationMode.reset();
}

ChainAction StartDiagnosisSetup(DiagnosisState& state, const DeviceIdentity& identity)
{
  state.Identity = identity;
  // Polling stays false until step 7 sets it. The old limits are dropped because step 6 sets them
  // only when ReadsOutputLimits holds.
  state.Timer.Polling = false;
  state.OutputLimits.reset();
  return ChainAction::Send(10, ReadRegisters(SettingsOf(identity).input));
}

ChainAction StartDiagnosisPoll() { return ReadLiveValues(); }

ChainAction HandleDiagnosisResponse(int step, const ResponseFrame& answer, DiagnosisState& state)
{
  // Looked up per answer from the identity stored at setup, so every step decodes the same block
  // it requested.
  const SettingsRegisters& settings = SettingsOf(state.Identity);
  switch (step) {
  case 10: { // sensor code in the low byte
    const std::uint8_t* b = answer.RegisterBytes(settings.input);
    if (b == nullptr)
      return Blank(state, answer);
    state.SensorCode = b[1];
    // Step 6 must decode the same register set as requested here; both choose it by asking
    // ReadsOutputLimits of the same identity.
    return ChainAction::Send(6, ReadRegisters(ReadsOutputLimits(state.Identity) ? kOutputWithRange : settings.output));
  }
  case 6: { // output type in the low byte; the adjustable range
    const bool limits = ReadsOutputLimits(state.Identity);
    const std::uint8_t* b = answer.RegisterBytes(limits ? kOutputWithRange : settings.output);
    if (b == nullptr)
      return Blank(state, answer);
    state.OutputType = b[1];
    // The two floats follow the output-type register, at bytes 2-5 and 6-9 of the answer.
    if (limits)
      state.OutputLimits = OutputRange{GetF32(b + 2), GetF32(b + 6)};
    return ChainAction::Send(7, ReadRegisters(settings.errorMode));
  }
  case 7: { // error mode
    const std::uint8_t* b = answer.RegisterBytes(settings.errorMode);
    if (b == nullptr)
      return Blank(state, answer);
    state.ErrorMode = b[1];
    // The configuration is now complete, so polls may start.
    state.Timer.Polling = true;
    return ReadLiveValues();
  }
  case 2: { // measured value, cold junction
    const std::uint8_t* b = answer.RegisterBytes(kLiveValues);
    if (b == nullptr)
      return Blank(state, answer);
    state.Reading = DiagnosisReading{GetF32(b), GetF32(b + 4)};
    // A good measured value clears the failure before the status word arrives.
    state.Failure = DiagnosisFailure::None;
    return ChainAction::Send(8, ReadRegisters(kStatusWord));
  }
  case 8: { // status word
    const std::uint8_t* b = answer.RegisterBytes(kStatusWord);
    if (b == nullptr)
      return Blank(state, answer);
    state.StatusWord = GetU16(b);
    return ChainAction::Send(9, ReadRegisters(kOutputPercent));
  }
  case 9: { // output in percent of its span
    const std::uint8_t* b = answer.RegisterBytes(kOutputPercent);
    if (b == nullptr)
      return Blank(state, answer);
    state.OutputPercent = GetF32(b);
    return ChainAction::Send(11, ReadRegisters(kSimulationMode));
  }
  case 11: { // simulation mode in the low byte; a refusal leaves it unknown
    const std::uint8_t* b = answer.RegisterBytes(kSimulationMode);
    // Unlike the other steps, a refusal here does not fail the chain: the poll finishes and only
    // the simulation mode becomes unknown.
    if (b != nullptr)
      state.SimulationMode = b[1];
    else
      state.SimulationMode.reset();
    return ChainAction::Finish();
  }
  // A step number this chain never sends fails it like a bad answer.
  default:
    return Blank(state, answer);
  }
}

} // namespace parmix
