#include "live/DiagnosisPoll.h"

#include "device/BigEndian.h"

namespace parmix {
namespace {

constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;
constexpr std::uint16_t kSimulationModeRegister = 1000;

bool OnPcSettings(const DeviceIdentity& identity) { return identity.DevicePcMode != 0; }

// The DIP copy 5220 is one register: the adjustable range exists only in the PC block 5201-5204.
bool ReadsOutputLimits(const DeviceIdentity& identity)
{
  return identity.DeviceType == 2 && identity.DeviceVariant == 0 && identity.FirmwareVersion >= kAdjustableOutputFirmware &&
         OnPcSettings(identity);
}

ChainAction ReadLiveValues() { return ChainAction::Send(2, ReadRegisters(0, 4)); }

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
  const PollTick tick = state.Timer.Tick(previousUnfinished);
  if (tick == PollTick::Missed)
    DiagnosisLost(state, DiagnosisFailure::NoAnswer);
  return tick;
}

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
  state.Timer.Polling = false;
  state.OutputLimits.reset();
  return ChainAction::Send(10, ReadRegisters(OnPcSettings(identity) ? 5100 : 5120, 2));
}

ChainAction StartDiagnosisPoll() { return ReadLiveValues(); }

ChainAction HandleDiagnosisResponse(int step, const ResponseFrame& answer, DiagnosisState& state)
{
  const bool pc = OnPcSettings(state.Identity);
  switch (step) {
  case 10: { // 5100/5120: sensor code in the low byte
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return Blank(state, answer);
    state.SensorCode = b[1];
    const int count = ReadsOutputLimits(state.Identity) ? 5 : 1;
    return ChainAction::Send(6, ReadRegisters(pc ? 5200 : 5220, static_cast<std::uint16_t>(count)));
  }
  case 6: { // 5200/5220: output type in the low byte; 5201-5204 the adjustable range
    const bool limits = ReadsOutputLimits(state.Identity);
    const std::uint8_t* b = answer.RegisterBytes(limits ? 5 : 1);
    if (b == nullptr)
      return Blank(state, answer);
    state.OutputType = b[1];
    if (limits)
      state.OutputLimits = OutputRange{GetF32(b + 2), GetF32(b + 6)};
    return ChainAction::Send(7, ReadRegisters(pc ? 5207 : 5227, 1));
  }
  case 7: { // 5207/5227: error mode
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b == nullptr)
      return Blank(state, answer);
    state.ErrorMode = b[1];
    state.Timer.Polling = true;
    return ReadLiveValues();
  }
  case 2: { // 0-3: measured value, cold junction
    const std::uint8_t* b = answer.RegisterBytes(4);
    if (b == nullptr)
      return Blank(state, answer);
    state.Reading = DiagnosisReading{GetF32(b), GetF32(b + 4)};
    state.Failure = DiagnosisFailure::None;
    return ChainAction::Send(8, ReadRegisters(17, 1));
  }
  case 8: { // 17: status word
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b == nullptr)
      return Blank(state, answer);
    state.StatusWord = GetU16(b);
    return ChainAction::Send(9, ReadRegisters(12, 2));
  }
  case 9: { // 12-13: output in percent of its span
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return Blank(state, answer);
    state.OutputPercent = GetF32(b);
    return ChainAction::Send(11, ReadRegisters(kSimulationModeRegister, 1));
  }
  case 11: { // 1000: simulation mode in the low byte; a refusal leaves it unknown
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b != nullptr)
      state.SimulationMode = b[1];
    else
      state.SimulationMode.reset();
    return ChainAction::Finish();
  }
  default:
    return Blank(state, answer);
  }
}

} // namespace parmix
