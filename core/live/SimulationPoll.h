#pragma once
// The simulation window's conversation with the transmitter, without the window. On opening, three
// reads (steps 1 -> 2 -> 3) learn the sensor and measuring range, the output and its adjustable range,
// and the simulation the device runs now (registers 1000-1004). Each button writes the simulation
// mode to register 1000 (step 4); each value goes to 1001-1002 (input, in the device's unit, °C for
// temperatures) or 1003-1004 (output, in percent of its span) (step 5). SimulationView.h turns the
// state into the value controls.
#include "TempUnit.h"
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"
#include "live/OutputSignal.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix {

// The modes of register 1000.
enum class SimulationMode : std::uint8_t { Off = 0, Output = 1, Input = 2, Sweep = 4 };

// The toggle buttons of group 1; exactly one is pressed. One input and one output button are shown.
enum class SimulationButton {
  Off,                 // SpeedButtonOFF
  InputCelsius,        // SpeedButtonINoC
  InputFahrenheit,     // SpeedButtonINoF
  InputMillivolt,      // SpeedButtonINmV
  InputOhm,            // SpeedButtonINOhm
  InputPotentiometer,  // SpeedButtonINPz
  OutputMilliampere,   // SpeedButtonOUTmA
  OutputVolt,          // SpeedButtonOUTV
  Sweep,               // SpeedButtonTRAPEZ: the device's commissioning function sweeps the output
};

bool IsInputButton(SimulationButton button);
bool IsOutputButton(SimulationButton button);
SimulationMode ModeOfButton(SimulationButton button);

struct SimulationState {
  DeviceIdentity Identity;
  TempUnit Unit = TempUnit::Celsius;
  std::uint8_t SensorCode = 0;
  std::uint8_t OutputCode = 0;
  // The input button the sensor calls for; Off when none is shown (a device of another type).
  SimulationButton InputButton = SimulationButton::Off;
  SimulationButton OutputButton = SimulationButton::OutputMilliampere;
  std::string InputUnit;  // "Ohm", "mV", "%", "°C", "°F" or empty
  std::string OutputUnit; // "mA" or "V"
  float RangeBegin = 0.0F; // the measuring range, in display units
  float RangeEnd = 0.0F;
  float InputValue = 0.0F;  // the last simulated values, in display units
  float OutputValue = 0.0F;
  OutputRange AdjustableOutput; // 5201-5204 of a universal transmitter from firmware 0x200, else 0 … 0
  SimulationButton Pressed = SimulationButton::Off;
  // The mode the device has confirmed: read back on opening, or acknowledged after a write. Empty
  // until the read-back; a write that got no regular answer leaves it as it was.
  std::optional<SimulationMode> DeviceMode;
  SimulationMode RequestedMode = SimulationMode::Off;
};

// Steps 1 -> 2 -> 3: registers 5100-5105 (5120-5125 on DIP switches), 5200 (-5204) or 5220, 1000-1004.
ChainAction StartSimulationRead(SimulationState& state, const DeviceIdentity& identity, TempUnit unit);
// Steps 1-3 decode the reads (a short, foreign or exception answer fails the chain); steps 4 and 5
// are the acknowledgements of the writes: anything but a regular answer fails, so a switch-off the
// device did not confirm is never taken as done.
ChainAction HandleSimulationResponse(int step, const ResponseFrame& answer, SimulationState& state);

// A button press: the button is pressed and its mode written (step 4).
ChainAction PressSimulationButton(SimulationState& state, SimulationButton button);
// The value of the number field, in display units, to the input or output value register (step 5).
// Nothing is sent while neither an input nor an output button is pressed (Done).
ChainAction SendSimulationValue(SimulationState& state, float displayValue);

// Closing asks while a simulation is selected.
inline bool SimulationSelected(const SimulationState& state) { return state.Pressed != SimulationButton::Off; }
// The device confirmed that it no longer simulates.
inline bool SimulationConfirmedOff(const SimulationState& state) { return state.DeviceMode == SimulationMode::Off; }

// Whether the device may be simulating (register 1000 not 0), for every window of the device to
// say so: a mode it confirmed, or one asked for that it has not confirmed (a lost write may have
// reached it, and a switch-off counts only once confirmed). Empty before the read-back on opening.
std::optional<bool> DeviceMaySimulate(const SimulationState& state);

// Conversions between the value the window shows and the one the device takes: input values change
// only for °F (the device works in °C); output values are percent of the output span.
float InputToDevice(const SimulationState& state, float displayValue);
float InputToDisplay(const SimulationState& state, float deviceValue);
OutputRange SimulationOutputRange(const SimulationState& state);

} // namespace parmix
