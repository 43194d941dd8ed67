/*
 * StartSimulationRead resets the state and sends step 1. HandleSimulationResponse then reads the
 * sensor settings, the output settings and the simulation registers in steps 1 to 3, choosing the
 * input and output buttons on the way. Steps 4 and 5 are single writes started by
 * PressSimulationButton and SendSimulationValue, and the same handler finishes them. The settings
 * registers come from the PC or DIP set according to the identity's PC mode. Input values are
 * converted between Celsius and Fahrenheit only while the Fahrenheit button is chosen.
 */
#include "live/SimulationPoll.h"

#include "Helpers.h"
#include "device/BigEndian.h"

namespace parmix {
namespace {

constexpr std::uint16_t kAdjustableOutputFirmware = 0x200;

// A nonzero device PC mode selects the PC register set.
bool OnPcSettings(const DeviceIdentity& identity) { return identity.DevicePcMode != 0; }

const SettingsRegisters& SettingsOf(const DeviceIdentity& identity)
{
  return OnPcSettings(identity) ? kPcSettings : kDipSettings;
}

// The DIP copy of the output is one register: the adjustable range exists only in the PC settings.
bool ReadsOutputRange(const DeviceIdentity& identity)
{
  // Only type 2, variant 0, with firmware from kAdjustableOutputFirmware upward and on PC
  // settings, reads the wider block carrying the adjustable range.
  return identity.DeviceType == 2 && identity.DeviceVariant == 0 && identity.FirmwareVersion >= kAdjustableOutputFirmware &&
         OnPcSettings(identity);
}

void ChooseInputButton(SimulationState& state)
{
  // Only device type 2 gets an input button; other devices get none and an empty unit.
  if (state.Identity.DeviceType != 2) {
    state.InputButton = SimulationButton::Off;
    state.InputUnit.clear();
    return;
  }
  // Sensor codes 5 to 8 pick resistance, millivolts or potentiometer; any other code is a
  // temperature in the user's unit.
  switch (state.SensorCode) {
  case 5:
    state.InputButton = SimulationButton::InputOhm;
    state.InputUnit = "Ohm";
    break;
  case 6:
  case 7:
    state.InputButton = SimulationButton::InputMillivolt;
    state.InputUnit = "mV";
    break;
  case 8:
    state.InputButton = SimulationButton::InputPotentiometer;
    state.InputUnit = "%";
    break;
  default:
    if (state.Unit == TempUnit::Fahrenheit) {
      state.InputButton = SimulationButton::InputFahrenheit;
      state.InputUnit = "°F";
    } else {
      state.InputButton = SimulationButton::InputCelsius;
      state.InputUnit = "°C";
    }
    break;
  }
}

void ChooseOutputButton(SimulationState& state)
{
  state.OutputUnit = std::string(OutputUnitOf(state.OutputCode));
  // Voltage output codes give the volt button; all others give milliamperes.
  state.OutputButton = state.OutputUnit == "V" ? SimulationButton::OutputVolt : SimulationButton::OutputMilliampere;
}

SimulationButton ButtonOfMode(const SimulationState& state, std::uint8_t mode)
{
  // A mode byte that matches none of the three simulation modes shows no button pressed.
  switch (mode) {
  case static_cast<std::uint8_t>(SimulationMode::Output):
    return state.OutputButton;
  case static_cast<std::uint8_t>(SimulationMode::Input):
    return state.InputButton;
  case static_cast<std::uint8_t>(SimulationMode::Sweep):
    return SimulationButton::Sweep;
  default:
    return SimulationButton::Off;
  }
}

// Register values 1, 2 and 4 map to the modes; any other value, such as 3, reads as off.
SimulationMode ModeOfRegister(std::uint8_t mode)
{
  switch (mode) {
  case 1:
    return SimulationMode::Output;
  case 2:
    return SimulationMode::Input;
  case 4:
    return SimulationMode::Sweep;
  default:
    return SimulationMode::Off;
  }
}

// The value goes as one float, packed by PutF32, into a multiple-register write.
ModbusRequest WriteSingleValue(RegisterBlock block, float value)
{
  std::vector<std::uint8_t> bytes;
  PutF32(bytes, value);
  return WriteRegisters(block, bytes);
}

} // namespace

bool IsInputButton(SimulationButton button)
{
  switch (button) {
  case SimulationButton::InputCelsius:
  case SimulationButton::InputFahrenheit:
  case SimulationButton::InputMillivolt:
  case SimulationButton::InputOhm:
  case SimulationButton::InputPotentiometer:
    return true;
  default:
    return false;
  }
}

bool IsOutputButton(SimulationButton button)
{
  return button == SimulationButton::OutputMilliampere || button == SimulationButton::OutputVolt;
}

SimulationMode ModeOfButton(SimulationButton button)
{
  if (IsInputButton(button))
    return SimulationMode::Input;
  if (IsOutputButton(button))
    return SimulationMode::Output;
  return button == SimulationButton::Sweep ? SimulationMode::Sweep : SimulationMode::Off;
}

std::optional<bool> DeviceMaySimulate(const SimulationState& state)
{
  // No answer while the device's mode is still unknown, that is, before step 3 has read it.
  if (!state.DeviceMode)
    return std::nullopt;
  // True when the device simulates or a simulation has been requested, so a pending request counts
  // before the device confirms it.
  return *state.DeviceMode != SimulationMode::Off || state.RequestedMode != SimulationMode::Off;
}

float InputToDevice(const SimulationState& state, float displayValue)
{
  return state.InputButton == SimulationButton::InputFahrenheit ? FahrenheitToCelsius(displayValue) : displayValue;
}

float InputToDisplay(const SimulationState& state, float deviceValue)
{
  return state.InputButton == SimulationButton::InputFahrenheit ? CelsiusToFahrenheit(deviceValue) : deviceValue;
}

OutputRange SimulationOutputRange(const SimulationState& state) { return OutputRangeOf(state.OutputCode, state.AdjustableOutput); }

ChainAction StartSimulationRead(SimulationState& state, const DeviceIdentity& identity, TempUnit unit)
{
  // The state is rebuilt on each read, so nothing from an earlier device survives.
  state = SimulationState{};
  state.Identity = identity;
  state.Unit = unit;
  return ChainAction::Send(1, ReadRegisters(SettingsOf(identity).range));
}

ChainAction HandleSimulationResponse(int step, const ResponseFrame& answer, SimulationState& state)
{
  switch (step) {
  case 1: { // sensor code, range begin and end
    // b[1] is the low byte of the first register, holding the sensor code; the range begin and end
    // are floats at byte offsets 4 and 8.
    const std::uint8_t* b = answer.RegisterBytes(SettingsOf(state.Identity).range);
    if (b == nullptr)
      return ChainAction::Fail();
    state.SensorCode = b[1];
    ChooseInputButton(state);
    // ChooseInputButton has run just before, so InputToDisplay already knows whether to convert to
    // Fahrenheit.
    state.RangeBegin = InputToDisplay(state, GetF32(b + 4));
    state.RangeEnd = InputToDisplay(state, GetF32(b + 8));
    const bool range = ReadsOutputRange(state.Identity);
    return ChainAction::Send(2, ReadRegisters(range ? kOutputWithRange : SettingsOf(state.Identity).output));
  }
  case 2: { // output code, adjustable range
    const bool range = ReadsOutputRange(state.Identity);
    // The same choice as in step 1, so the block parsed is the block that was sent.
    const std::uint8_t* b = answer.RegisterBytes(range ? kOutputWithRange : SettingsOf(state.Identity).output);
    if (b == nullptr)
      return ChainAction::Fail();
    state.OutputCode = b[1];
    // Floats at offsets 2 and 6 follow the output code's register; without the range block the
    // range is zero, which leaves adjustable codes with an empty span.
    state.AdjustableOutput = range ? OutputRange{GetF32(b + 2), GetF32(b + 6)} : OutputRange{};
    ChooseOutputButton(state);
    return ChainAction::Send(3, ReadRegisters(kSimulation));
  }
  case 3: { // mode, input value, output value; nothing is written back
    const std::uint8_t* b = answer.RegisterBytes(kSimulation);
    if (b == nullptr)
      return ChainAction::Fail();
    state.InputValue = InputToDisplay(state, GetF32(b + 2));
    // The device reports the output as percent of span; the step 2 range turns it into the output
    // unit, e.g. 50 % of 4-20 mA is 12 mA.
    state.OutputValue = PercentToOutput(SimulationOutputRange(state), GetF32(b + 6));
    state.Pressed = ButtonOfMode(state, b[1]);
    state.DeviceMode = ModeOfRegister(b[1]);
    // The requested mode starts equal to the device's, so DeviceMaySimulate reflects only the
    // device until a button is pressed.
    state.RequestedMode = *state.DeviceMode;
    return ChainAction::Finish();
  }
  case 4: // the mode write
    // Frame[1] is the function code; an answer of any other function counts as failure.
    if (!answer.IsRegularAnswer() || answer.Frame[1] != kWriteSingleRegister)
      return ChainAction::Fail();
    // The device mode follows the request only once the write is confirmed.
    state.DeviceMode = state.RequestedMode;
    return ChainAction::Finish();
  case 5: // the value write
    if (!answer.IsRegularAnswer() || answer.Frame[1] != kWriteMultipleRegisters)
      return ChainAction::Fail();
    return ChainAction::Finish();
  default:
    return ChainAction::Fail();
  }
}

ChainAction PressSimulationButton(SimulationState& state, SimulationButton button)
{
  // Pressed and requested mode change before the write is answered; the device mode waits for step
  // 4.
  state.Pressed = button;
  state.RequestedMode = ModeOfButton(button);
  return ChainAction::Send(4, WriteRegister(kSimulationMode, static_cast<std::uint16_t>(state.RequestedMode)));
}

ChainAction SendSimulationValue(SimulationState& state, float displayValue)
{
  // The pressed button decides which value is sent; with neither an input nor an output button
  // pressed, nothing is written and the chain finishes.
  if (IsOutputButton(state.Pressed)) {
    state.OutputValue = displayValue;
    // The output goes to the device as percent of span, e.g. 8 mA in 4-20 mA is sent as 25 %.
    return ChainAction::Send(5, WriteSingleValue(kSimulatedOutput, OutputToPercent(SimulationOutputRange(state), displayValue)));
  }
  if (IsInputButton(state.Pressed)) {
    state.InputValue = displayValue;
    // The input goes in device units: a Fahrenheit display value is converted to Celsius first.
    return ChainAction::Send(5, WriteSingleValue(kSimulatedInput, InputToDevice(state, displayValue)));
  }
  return ChainAction::Finish();
}

} // namespace parmix
