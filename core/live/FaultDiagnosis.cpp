/*
 * Runs the fault-diagnosis window's chain and view. Setup reads the PC mode, the primary unit and
 * the configuration word (16 -> 17 -> 18) and then enables polling. Each poll reads the values and
 * the status (2) and then the simulation mode (19). When an acknowledge press is pending, that
 * poll sends only the write (15). A failed read empties the reading and the simulation mode
 * through FaultDiagnosisLost and keeps why. MakeFaultDiagnosisView maps status bits one to one
 * onto twelve lamps and derives the texts and the panel colour.
 */
#include "live/FaultDiagnosis.h"

#include "device/BigEndian.h"
#include "i18n/Strings.h"
#include "live/LiveText.h"

namespace parmix {
namespace {

// Bits count from 0 at the least significant bit; for example, Bit(0x0810, 11) is true.
bool Bit(std::uint16_t status, int bit) { return (status & (1U << bit)) != 0; }

// Returns the lit colour the caller chose for this bit, or the off lamp.
std::string_view Lamp(std::uint16_t status, int bit, std::string_view lit) { return Bit(status, bit) ? lit : kLampOff; }

ChainAction Blank(FaultDiagnosisState& state, const ResponseFrame& answer)
{
  std::uint8_t code = 0;
  const DiagnosisFailure failure = FailureOfAnswer(answer, code);
  FaultDiagnosisLost(state, failure, code);
  return ChainAction::Fail();
}

// A status whose set bits all lie outside this mask, for example 0x0001 or 0x1000, keeps the panel
// Good even though a lamp lights.
constexpr std::uint16_t kFaultBits = 0xEF30;

// Used so that every lamp reads unknown until a reading arrives.
FaultDiagnosisLamps UnknownLamps()
{
  FaultDiagnosisLamps l;
  for (std::string_view* lamp : {&l.GWmin, &l.GWmax, &l.Primary, &l.Secondary, &l.ErrRange, &l.ErrExtRange, &l.ErrNE43,
                                 &l.Quittung, &l.Relais, &l.Fault, &l.ErrConf, &l.ErrDevice})
    *lamp = kLampUnknown;
  return l;
}

} // namespace

// The status word travels inside Reading, so emptying it also drops the lamps and texts to their
// unknown defaults.
void FaultDiagnosisLost(FaultDiagnosisState& state, DiagnosisFailure failure, std::uint8_t exceptionCode)
{
  state.Failure = failure;
  state.ExceptionCode = exceptionCode;
  state.Reading.reset();
  state.SimulationMode.reset();
}

DiagnosisPanel FaultPanelOfStatus(std::uint16_t status)
{
  return (status & kFaultBits) != 0 ? DiagnosisPanel::Fault : DiagnosisPanel::Good;
}

ChainAction StartFaultDiagnosisSetup(FaultDiagnosisState& state)
{
  // Polling stays off until step 18 has read the configuration word.
  state.Timer.Polling = false;
  return ChainAction::Send(16, ReadRegisters(kFaultPcMode));
}

ChainAction StartFaultDiagnosisPoll(FaultDiagnosisState& state)
{
  // A press is consumed once: this poll writes the acknowledge and reads no values, and the next
  // poll reads again.
  if (state.AcknowledgePressed) {
    state.AcknowledgePressed = false;
    return ChainAction::Send(15, WriteRegister(kFaultAcknowledge, 1));
  }
  return ChainAction::Send(2, ReadRegisters(kFaultValues));
}

ChainAction HandleFaultDiagnosisResponse(int step, const ResponseFrame& answer, FaultDiagnosisState& state)
{
  switch (step) {
  case 16: {
    const std::uint8_t* b = answer.RegisterBytes(kFaultPcMode);
    if (b == nullptr)
      return Blank(state, answer);
    state.PcMode = b[1];
    return ChainAction::Send(17, ReadRegisters(kFaultPrimaryUnit));
  }
  case 17: {
    const std::uint8_t* b = answer.RegisterBytes(kFaultPrimaryUnit);
    if (b == nullptr)
      return Blank(state, answer);
    // A zero low byte means the primary value is in volts; any other value means milliamps, as the
    // view shows.
    state.PrimaryInVolts = b[1] == 0;
    return ChainAction::Send(18, ReadRegisters(kFaultConfigurationWord));
  }
  case 18: {
    const std::uint8_t* b = answer.RegisterBytes(kFaultConfigurationWord);
    if (b == nullptr)
      return Blank(state, answer);
    state.ConfigurationWord = GetU16(b);
    // The configuration is complete here, so polls may start.
    state.Timer.Polling = true;
    return ChainAction::Finish();
  }
  case 15:
    // Only a regular answer echoing the write-single-register function finishes. Anything else
    // fails without emptying the reading or recording a failure.
    return answer.IsRegularAnswer() && answer.Frame[1] == kWriteSingleRegister ? ChainAction::Finish() : ChainAction::Fail();
  case 2: {
    const std::uint8_t* b = answer.RegisterBytes(kFaultValues);
    if (b == nullptr)
      return Blank(state, answer);
    // Bytes 0-3 hold the primary value and 4-7 the secondary value, both floats; bytes 8-9 hold
    // the status word.
    state.Reading = FaultDiagnosisReading{GetF32(b), GetF32(b + 4), GetU16(b + 8)};
    // A good reading clears any earlier failure.
    state.Failure = DiagnosisFailure::None;
    return ChainAction::Send(19, ReadRegisters(kSimulationMode));
  }
  case 19: { // a device without the simulation register still polls
    const std::uint8_t* b = answer.RegisterBytes(kSimulationMode);
    if (b != nullptr)
      state.SimulationMode = b[1];
    else
      state.SimulationMode.reset();
    return ChainAction::Finish();
  }
  // A step this chain never sends fails it like a bad answer.
  default:
    return Blank(state, answer);
  }
}

// A missed tick counts as a poll without an answer.
PollTick FaultDiagnosisTimerTick(FaultDiagnosisState& state, bool previousUnfinished)
{
  const PollTick tick = state.Timer.Tick(previousUnfinished);
  if (tick == PollTick::Missed)
    FaultDiagnosisLost(state, DiagnosisFailure::NoAnswer);
  return tick;
}

FaultDiagnosisLamps FaultLampsOfStatus(std::uint16_t status)
{
  FaultDiagnosisLamps l;
  l.GWmin = Lamp(status, 0, kLampYellow);
  l.GWmax = Lamp(status, 3, kLampYellow);
  l.Primary = Lamp(status, 4, kLampRed);
  l.Secondary = Lamp(status, 5, kLampRed);
  l.ErrRange = Lamp(status, 8, kLampRed);
  l.ErrExtRange = Lamp(status, 9, kLampRed);
  l.ErrNE43 = Lamp(status, 10, kLampRed);
  l.Quittung = Lamp(status, 11, kLampRed);
  l.Relais = Lamp(status, 12, kLampYellow);
  l.Fault = Lamp(status, 13, kLampRed);
  l.ErrConf = Lamp(status, 14, kLampRed);
  l.ErrDevice = Lamp(status, 15, kLampRed);
  return l;
}

FaultDiagnosisView MakeFaultDiagnosisView(const FaultDiagnosisState& state, char decimalSeparator)
{
  FaultDiagnosisView view;
  // Texts start at "-" and the rsinaktiv text, and the lamps start unknown, so a failure or a
  // missing reading shows nothing stale.
  view.PrimaryText = view.SecondaryText = "-";
  view.RelayText = view.FaultOutputText = rs::faultdiag::rsinaktiv;
  view.Lamps = UnknownLamps();
  const bool simulating = DeviceSimulates(state.SimulationMode, state.SimulationAnnounced);
  // Bit 4 the primary value, bit 5 the secondary value faulty; bit 15 the device itself.
  const bool primaryValid = state.Reading && !Bit(state.Reading->Status, 4) && !Bit(state.Reading->Status, 15);
  const bool secondaryValid = state.Reading && !Bit(state.Reading->Status, 5) && !Bit(state.Reading->Status, 15);
  // The invalid-value banner needs a reading whose primary value is faulty; without a reading
  // there is no such banner.
  view.Banner = BannerOf(state.Failure, simulating, state.Reading && !primaryValid);
  view.BannerText = DiagnosisBannerText(view.Banner, state.ExceptionCode);
  if (state.Failure != DiagnosisFailure::None) {
    view.Panel = DiagnosisPanel::Fault;
    return view;
  }
  // Set before the reading check, so the simulation colour shows even without a reading; the
  // status colour below does not replace it.
  if (simulating)
    view.Panel = DiagnosisPanel::Simulation;
  if (!state.Reading)
    return view;
  const FaultDiagnosisReading& r = *state.Reading;
  if (primaryValid)
    view.PrimaryText = PaddedFixed(r.Primary, 5, 2, decimalSeparator) + (state.PrimaryInVolts ? " V" : " mA");
  if (secondaryValid)
    view.SecondaryText = PaddedFixed(r.Secondary, 5, 1, decimalSeparator) + " %";
  if (!simulating)
    view.Panel = FaultPanelOfStatus(r.Status);
  view.Lamps = FaultLampsOfStatus(r.Status);
  // The acknowledge control appears only while bit 11 is set, the same bit that lights the
  // Quittung lamp.
  view.AcknowledgeVisible = Bit(r.Status, 11);
  view.RelayText = Bit(r.Status, 12) ? rs::faultdiag::rsaktiv : rs::faultdiag::rsinaktiv;
  view.FaultOutputText = Bit(r.Status, 13) ? rs::faultdiag::rsaktiv : rs::faultdiag::rsinaktiv;
  return view;
}

std::string FaultDiagnosisCaption(std::string_view title, std::string_view portName)
{
  // An empty or "-" port gives the title alone. Otherwise, for example, "Diag" and "COM3" give
  // "Diag - COM3".
  if (portName.empty() || portName == "-")
    return std::string(title);
  return std::string(title) + " - " + std::string(portName);
}

} // namespace parmix
