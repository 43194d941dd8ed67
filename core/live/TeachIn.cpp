/*
 * Runs teach-in as a chain of numbered steps. StartTeachIn reads the sensor code (step 5), and
 * only a teach-in sensor leads on to the drag-pointers command. Each poll reads the live value,
 * status word, simulation mode and end points in turn (steps 2, 6, 7, 3). HandleTeachInResponse
 * stores each answer in TeachInState and picks the next send, and TakeTeachInPollEnd records
 * whether the poll finished. LiveStateOf judges from that state whether the live value may be
 * shown, and the save and SET enables and MakeTeachInView build on it.
 */
#include "live/TeachIn.h"

#include "device/BigEndian.h"
#include "i18n/Strings.h"
#include "live/DiagnosisView.h"
#include "live/LiveText.h"

#include <utility>

namespace parmix {
namespace {

// The end points must differ by more than this, in the device's unit, before saving is enabled, so
// a span of exactly 10.0 is refused.
constexpr float kMinimumSpan = 10.0F;

enum TeachInCommand : std::uint16_t { kEnd = 0, kDragPointers = 1, kSave = 2, kTakePoint = 3 };

bool HasTeachIn(std::uint8_t sensorCode) { return sensorCode >= 5 && sensorCode <= 8; }

std::string PanelText(float value, char decimalSeparator) { return PaddedFixed(value, 4, 1, decimalSeparator); }

ChainAction Command(TeachInCommand command)
{
  // Command 0 (end) is answered on step 4 and every other command on step 1. Both steps accept
  // only a regular write-single-register answer.
  return ChainAction::Send(command == kEnd ? 4 : 1, WriteRegister(kTeachInCommand, command));
}

bool IsCommandAnswer(const ResponseFrame& answer) { return answer.IsRegularAnswer() && answer.Frame[1] == kWriteSingleRegister; }

constexpr std::uint8_t kInputSimulation = 2; // simulation mode: the measured value is the simulated one

// A sensor break or a device fault: the device's measured value means nothing.
bool ValueInvalid(std::uint16_t status)
{
  const DiagnosisLamps lamps = LampsOfStatus(status);
  return lamps.SensorBreak || lamps.DeviceError;
}

} // namespace

TeachInAdmission CheckTeachInAdmission(const ExpectedIdentity& expected, const DeviceIdentity& identity, bool teachInOffered)
{
  // Identity is checked first, so a wrong device reports WrongDevice even when it is also not on
  // PC settings.
  if (!IdentityMatches(expected, identity))
    return TeachInAdmission::WrongDevice;
  if (identity.DevicePcMode != 1 || !teachInOffered)
    return TeachInAdmission::NotOnPcSettings;
  return TeachInAdmission::Allowed;
}

const ResourceString* TeachInRefusalText(TeachInAdmission admission)
{
  switch (admission) {
  case TeachInAdmission::WrongDevice:
    return &rs::teachin::rsfehlerteachunzulaessig;
  case TeachInAdmission::NotOnPcSettings:
    return &rs::teachin::rsfehlerteachnurpcbetrieb;
  default:
    return nullptr;
  }
}

ChainAction StartTeachIn(TeachInState& state)
{
  // Resets everything, so a restart begins with EndOnClose false and the panels back at 0.0 and
  // 100.0.
  state = TeachInState{};
  return ChainAction::Send(5, ReadRegisters(kPcSettings.sensor));
}

ChainAction StartTeachInPoll() { return ChainAction::Send(2, ReadRegisters(kMeasuredValue)); }

void TakeTeachInPollEnd(TeachInState& state, bool completed)
{
  state.Answering = completed;
  // A failed poll clears the green marks, so nothing flashes on a stale reading.
  if (!completed)
    state.MinChanged = state.MaxChanged = false;
}

TeachInLive LiveStateOf(const TeachInState& state)
{
  if (!state.Answering)
    return TeachInLive::NoAnswer;
  // Nothing is judged until one poll has filled the value, status and mode. Status is checked
  // before mode, so a sensor break during input simulation shows Invalid.
  if (!state.LiveValue || !state.Status || !state.SimulationMode)
    return TeachInLive::Waiting;
  if (ValueInvalid(*state.Status))
    return TeachInLive::Invalid;
  if (*state.SimulationMode == kInputSimulation)
    return TeachInLive::Simulated;
  return TeachInLive::Live;
}

std::optional<bool> TeachInSeesSimulation(const TeachInState& state)
{
  if (!state.SimulationMode)
    return std::nullopt;
  // Any nonzero mode counts here, so output or sweep simulation is reported too, not only input
  // simulation (2).
  return *state.SimulationMode != 0;
}

ChainAction PressTeachInSet(TeachInState& state)
{
  // ManualMode is set before any answer and stays set even if command 3 fails.
  state.ManualMode = true;
  return Command(kTakePoint);
}

ChainAction SaveTeachInEndPoints() { return Command(kSave); }

ChainAction EndTeachIn() { return Command(kEnd); }

ChainAction HandleTeachInResponse(int step, const ResponseFrame& answer, TeachInState& state)
{
  switch (step) {
  case 5: { // the sensor code decides whether teach-in exists
    const std::uint8_t* b = answer.RegisterBytes(kPcSettings.sensor);
    if (b == nullptr)
      return ChainAction::Fail();
    // b[1] is the register's low byte. A code outside 5..8 sets SensorRefused, which tells this
    // failure apart from one where no answer came.
    if (!HasTeachIn(b[1])) {
      state.SensorRefused = true;
      return ChainAction::Fail();
    }
    // Set before command 1 is answered, so closing sends command 0 even if that answer is lost.
    state.EndOnClose = true;
    return Command(kDragPointers);
  }
  case 1: // a command 1, 2 or 3
  case 4: // command 0
    return IsCommandAnswer(answer) ? ChainAction::Finish() : ChainAction::Fail();
  case 2: { // live value
    const std::uint8_t* b = answer.RegisterBytes(kMeasuredValue);
    if (b == nullptr)
      return ChainAction::Fail();
    state.LiveValue = GetF32(b);
    // Each read sends the next (2 -> 6 -> 7 -> 3). A failure stops the poll and leaves the later
    // fields as the previous poll set them.
    return ChainAction::Send(6, ReadRegisters(kStatusWord));
  }
  case 6: { // status word
    const std::uint8_t* b = answer.RegisterBytes(kStatusWord);
    if (b == nullptr)
      return ChainAction::Fail();
    state.Status = GetU16(b);
    return ChainAction::Send(7, ReadRegisters(kSimulationMode));
  }
  case 7: { // simulation mode
    const std::uint8_t* b = answer.RegisterBytes(kSimulationMode);
    if (b == nullptr)
      return ChainAction::Fail();
    state.SimulationMode = b[1];
    return ChainAction::Send(3, ReadRegisters(kTeachInEndPoints));
  }
  case 3: { // the two end points, in either order
    const std::uint8_t* b = answer.RegisterBytes(kTeachInEndPoints);
    if (b == nullptr)
      return ChainAction::Fail();
    // The first float is taken as the maximum, but the swap below accepts either order: 80.0 then
    // 20.0, or 20.0 then 80.0, both give MinPoint 20.0 and MaxPoint 80.0.
    float maxPoint = GetF32(b);
    float minPoint = GetF32(b + 4);
    if (minPoint > maxPoint)
      std::swap(minPoint, maxPoint);
    // The separator does not matter for telling whether the shown text changed.
    state.MinChanged = PanelText(minPoint, '.') != PanelText(state.MinPoint, '.');
    // Comparing formatted texts means a change below the shown decimal, such as 20.02 to 20.04
    // (both "20.0"), does not turn the panel green.
    state.MaxChanged = PanelText(maxPoint, '.') != PanelText(state.MaxPoint, '.');
    state.MinPoint = minPoint;
    state.MaxPoint = maxPoint;
    state.EndPointsRead = true;
    return ChainAction::Finish();
  }
  default:
    return ChainAction::Fail();
  }
}

bool TeachInSaveEnabled(const TeachInState& state)
{
  // End points of 20.0 and 30.0 give a span of 10.0, which is not more than kMinimumSpan, so
  // saving stays off.
  return state.EndPointsRead && LiveStateOf(state) == TeachInLive::Live && state.MaxPoint - state.MinPoint > kMinimumSpan;
}

void TakeTeachInRange(const TeachInState& state, TDeviceParams& params)
{
  // The end points go into the record as read, with no unit conversion.
  params.MbAnfang = state.MinPoint;
  params.MbEnde = state.MaxPoint;
}

TeachInView MakeTeachInView(const TeachInState& state, char decimalSeparator)
{
  TeachInView view;
  view.Live = LiveStateOf(state);
  switch (view.Live) {
  case TeachInLive::Live:
    view.LiveText = PanelText(*state.LiveValue, decimalSeparator);
    break;
  case TeachInLive::NoAnswer:
    view.LiveStateText = rs::teachin::rskeineantwort;
    break;
  case TeachInLive::Invalid:
    view.LiveStateText = rs::teachin::rsmesswertungueltig;
    break;
  case TeachInLive::Simulated:
    view.LiveStateText = rs::teachin::rswertsimuliert;
    break;
  case TeachInLive::Waiting:
    break;
  }
  // After a failed poll the end point panels are marked as not current, though they keep their
  // last texts.
  view.EndPointsCurrent = state.Answering;
  // SET needs command 1 to have been sent and a live value, because command 3 takes the present
  // value.
  view.SetEnabled = state.EndOnClose && view.Live == TeachInLive::Live;
  view.MinText = PanelText(state.MinPoint, decimalSeparator);
  view.MaxText = PanelText(state.MaxPoint, decimalSeparator);
  view.MinGreen = state.MinChanged;
  view.MaxGreen = state.MaxChanged;
  view.SaveEnabled = TeachInSaveEnabled(state);
  view.ButtonCaption = state.ManualMode ? rs::teachin::rsset : rs::teachin::rsman;
  view.ModeLabel = state.ManualMode ? rs::teachin::rsmanuelleendp : rs::teachin::rsschleppzeige;
  return view;
}

} // namespace parmix
