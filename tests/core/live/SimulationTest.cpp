/*
 * Runs the simulation window's chains against a fake transmitter. Opened reads the range, output
 * and simulation registers and must end Done; the tests then press buttons, send values, and
 * reopen to see a running simulation read back. Cases cover which block is read, the buttons and
 * units by sensor and output code, °F shown but °C written, range labels, slider mapping, and how
 * long the device may still be simulating.
 */
#include "LiveFixture.h"

#include "live/SimulationView.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

// Each fake answer goes to HandleSimulationResponse with the same state, so the chain updates the
// caller's state in place. The returned action's Result says whether the chain ended Done or
// Failed.
ChainAction RunSimulation(FakeTransmitter& d, ChainAction start, SimulationState& state)
{
  return RunChain(d, std::move(start), [&](int step, const ResponseFrame& a) { return HandleSimulationResponse(step, a, state); });
}

// Starts from a fresh state and expects the read chain to end Done. The defaults are °C and a
// universal identity on PC settings with firmware 0x0210.
SimulationState Opened(FakeTransmitter& d, TempUnit unit = TempUnit::Celsius, DeviceIdentity identity = UniversalIdentity())
{
  SimulationState state;
  EXPECT_EQ(RunSimulation(d, StartSimulationRead(state, identity, unit), state).Result, ChainResult::Done);
  return state;
}

} // namespace

TEST(SimulationOpening, ReadsThePcOrTheDipBlock)
{
  struct Case {
    DeviceIdentity identity;
    std::vector<ModbusRequest> requests;
  };
  // Firmware 0x0210 on PC settings reads kOutputWithRange second, 0x0150 reads the plain PC output
  // register, and pcMode 0 reads the DIP block; each ends with the simulation read.
  const Case cases[] = {
      {UniversalIdentity(1, 0x0210), {ReadRegisters(kPcSettings.range), ReadRegisters(kOutputWithRange), ReadRegisters(kSimulation)}},
      {UniversalIdentity(1, 0x0150), {ReadRegisters(kPcSettings.range), ReadRegisters(kPcSettings.output), ReadRegisters(kSimulation)}},
      {UniversalIdentity(0, 0x0210), {ReadRegisters(kDipSettings.range), ReadRegisters(kDipSettings.output), ReadRegisters(kSimulation)}},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    Opened(d, TempUnit::Celsius, c.identity);
    // The requests are compared in order and in number: exactly three reads and no write.
    EXPECT_EQ(d.Requests, c.requests);
  }
  FakeTransmitter dip = LiveTransmitter();
  const SimulationState s = Opened(dip, TempUnit::Celsius, UniversalIdentity(0));
  // The fixture's DIP block is set to potentiometer input and 0 … 10 V output, so the buttons
  // follow that block rather than the PC settings.
  EXPECT_EQ(s.InputButton, SimulationButton::InputPotentiometer); // the DIP copy holds the potentiometer
  EXPECT_EQ(s.OutputButton, SimulationButton::OutputVolt);        // and 0 ... 10 V
}

TEST(SimulationOpening, ButtonsAndUnitsBySensorAndOutput)
{
  struct Case {
    std::uint16_t sensor;
    TempUnit unit;
    std::uint16_t output;
    SimulationButton input;
    const char* inputUnit;
    SimulationButton outputButton;
    const char* outputUnit;
  };
  // Sensor 0 follows the chosen unit, 5 gives Ohm, 6 and 7 give mV, 8 gives the potentiometer in
  // %, and 30 gives °C. Output codes 1, 4 and 9 give mA; 2, 3, 6, 7 and 8 give V.
  const Case cases[] = {
      {0, TempUnit::Celsius, 1, SimulationButton::InputCelsius, "°C", SimulationButton::OutputMilliampere, "mA"},
      {0, TempUnit::Fahrenheit, 2, SimulationButton::InputFahrenheit, "°F", SimulationButton::OutputVolt, "V"},
      {5, TempUnit::Fahrenheit, 3, SimulationButton::InputOhm, "Ohm", SimulationButton::OutputVolt, "V"},
      {6, TempUnit::Celsius, 4, SimulationButton::InputMillivolt, "mV", SimulationButton::OutputMilliampere, "mA"},
      {7, TempUnit::Celsius, 6, SimulationButton::InputMillivolt, "mV", SimulationButton::OutputVolt, "V"},
      {8, TempUnit::Fahrenheit, 7, SimulationButton::InputPotentiometer, "%", SimulationButton::OutputVolt, "V"},
      {30, TempUnit::Celsius, 8, SimulationButton::InputCelsius, "°C", SimulationButton::OutputVolt, "V"},
      {0, TempUnit::Celsius, 9, SimulationButton::InputCelsius, "°C", SimulationButton::OutputMilliampere, "mA"},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    d.Word(kPcSettings.sensor) = c.sensor;
    d.Word(kPcSettings.output) = c.output;
    const SimulationState s = Opened(d, c.unit);
    EXPECT_EQ(s.InputButton, c.input) << c.sensor;
    EXPECT_EQ(s.InputUnit, c.inputUnit) << c.sensor;
    EXPECT_EQ(s.OutputButton, c.outputButton) << c.output;
    EXPECT_EQ(s.OutputUnit, c.outputUnit) << c.output;
    // After opening the fixture, no button is pressed, so the value controls stay hidden.
    EXPECT_EQ(s.Pressed, SimulationButton::Off);
    EXPECT_FALSE(SimulationControlsOf(s, '.').Visible);
  }
}

TEST(SimulationInput, FahrenheitIsShownButCelsiusIsWritten)
{
  FakeTransmitter d = LiveTransmitter();
  const SimulationState opened = Opened(d, TempUnit::Fahrenheit);
  SimulationState s = opened;
  ASSERT_EQ(RunSimulation(d, PressSimulationButton(s, SimulationButton::InputFahrenheit), s).Result, ChainResult::Done);
  // Pressing the input button writes simulation mode 2. In the other tests, output gives 1, sweep
  // gives 4 and off gives 0.
  EXPECT_EQ(d.Word(kSimulationMode), 2);
  const SimulationControls c = SimulationControlsOf(s, '.');
  EXPECT_TRUE(c.Visible);
  // The fixture's 0 … 100 °C becomes 32 … 212 °F by F = C · 9/5 + 32.
  EXPECT_FLOAT_EQ(c.Minimum, 32.0F);
  EXPECT_FLOAT_EQ(c.Maximum, 212.0F);
  EXPECT_FLOAT_EQ(c.Value, 32.0F); // 0 °C in the device
  EXPECT_EQ(c.LabelBegin, "32.0 °F");
  EXPECT_EQ(c.LabelEnd, "212.0 °F");
  EXPECT_EQ(c.UnitLabel, "°F");
  // 122 °F is converted back as (122 − 32) · 5/9 = 50 °C, which is what the device receives.
  ASSERT_EQ(RunSimulation(d, SendSimulationValue(s, 122.0F), s).Result, ChainResult::Done);
  EXPECT_FLOAT_EQ(d.Single(kSimulatedInput), 50.0F);

  // Reopened, the window shows the running input simulation in °F.
  const SimulationState again = Opened(d, TempUnit::Fahrenheit);
  // Reading back turns the stored 50 °C into 122 °F again. The slider is at 50 because 122 lies
  // halfway between 32 and 212.
  EXPECT_EQ(again.Pressed, SimulationButton::InputFahrenheit);
  EXPECT_FLOAT_EQ(SimulationControlsOf(again, '.').Value, 122.0F);
  EXPECT_EQ(SimulationControlsOf(again, '.').SliderPosition, 50);
}

TEST(SimulationInput, RangeLabelsByUnit)
{
  struct Case {
    std::uint16_t sensor;
    float begin, end;
    char separator;
    const char* labelBegin;
    const char* labelEnd;
  };
  // A value with a single-character integer part gets a leading space, resistance labels carry no
  // unit, and the separator argument replaces the decimal point.
  const Case cases[] = {
      {8, 0.0F, 100.0F, '.', " 0.0 %", "100.0 %"},
      {5, 0.0F, 5000.0F, '.', " 0.0", "5000.0"}, // resistance: the numbers only
      {6, -12.5F, 80.0F, ',', "-12,5 mV", "80,0 mV"},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    d.Word(kPcSettings.sensor) = c.sensor;
    d.SetSingle(kPcSettings.rangeBegin, c.begin);
    d.SetSingle(kPcSettings.rangeEnd, c.end);
    SimulationState s = Opened(d);
    // The button the opening chose is pressed; only the labels are checked afterwards, not the
    // chain's result.
    RunSimulation(d, PressSimulationButton(s, s.InputButton), s);
    const SimulationControls controls = SimulationControlsOf(s, c.separator);
    EXPECT_EQ(controls.LabelBegin, c.labelBegin) << c.sensor;
    EXPECT_EQ(controls.LabelEnd, c.labelEnd) << c.sensor;
    // A running simulation read back on opening shows the same labels.
    const SimulationState reopened = Opened(d);
    EXPECT_EQ(SimulationControlsOf(reopened, c.separator).LabelBegin, c.labelBegin) << c.sensor;
  }
}

TEST(SimulationOutput, SliderValueAndTheWrittenPercent)
{
  struct Case {
    std::uint16_t output;
    float percent;       // slider position
    float shown;         // number field
    const char* labelBegin;
    const char* labelEnd;
  };
  // The slider percent maps linearly onto the range: on 4 … 20 mA, 50 gives 12; on the fixture's
  // adjustable 2 … 8 V, 50 gives 5; on 1 … 5 V, 25 gives 2. Code 12 is expected to show 0 … 20 mA,
  // so 10 gives 2.
  const Case cases[] = {
      {1, 50, 12.0F, " 4.0 mA", "20.0 mA"},
      {8, 50, 5.0F, " 2.0 V", " 8.0 V"}, // adjustable 2 ... 8 V from firmware 0x200
      {7, 25, 2.0F, " 1.0 V", " 5.0 V"},
      {12, 10, 2.0F, " 0.0 mA", "20.0 mA"},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    d.Word(kPcSettings.output) = c.output;
    SimulationState s = Opened(d);
    ASSERT_EQ(RunSimulation(d, PressSimulationButton(s, s.OutputButton), s).Result, ChainResult::Done);
    // Pressing the output button writes simulation mode 1.
    EXPECT_EQ(d.Word(kSimulationMode), 1);
    SimulationControls controls = SimulationControlsOf(s, '.');
    EXPECT_EQ(controls.LabelBegin, c.labelBegin) << c.output;
    EXPECT_EQ(controls.LabelEnd, c.labelEnd) << c.output;
    const float value = ValueOfSliderPosition(controls.Minimum, controls.Maximum, static_cast<int>(c.percent));
    EXPECT_FLOAT_EQ(value, c.shown) << c.output;
    ASSERT_EQ(RunSimulation(d, SendSimulationValue(s, value), s).Result, ChainResult::Done);
    // The device receives the percent of the range, not the shown value: 12 mA on 4 … 20 is
    // written as 50.
    EXPECT_FLOAT_EQ(d.Single(kSimulatedOutput), c.percent) << c.output;

    // Reopening turns the stored percent back into the same shown value and slider position.
    const SimulationState reopened = Opened(d);
    EXPECT_EQ(reopened.Pressed, s.OutputButton);
    controls = SimulationControlsOf(reopened, '.');
    EXPECT_FLOAT_EQ(controls.Value, c.shown) << c.output;
    EXPECT_EQ(controls.SliderPosition, static_cast<int>(c.percent)) << c.output;
  }
}

TEST(SimulationModes, SweepAndOffHideTheValueControls)
{
  FakeTransmitter d = LiveTransmitter();
  d.Word(kSimulationMode) = 4; // the device runs its commissioning function
  SimulationState s = Opened(d);
  EXPECT_EQ(s.Pressed, SimulationButton::Sweep);
  EXPECT_FALSE(SimulationControlsOf(s, '.').Visible);
  EXPECT_TRUE(SimulationSelected(s));
  // Opening with a sweep already running sends only the three reads.
  EXPECT_EQ(d.Requests.size(), 3U); // nothing written while reading back

  ASSERT_EQ(RunSimulation(d, PressSimulationButton(s, SimulationButton::Off), s).Result, ChainResult::Done);
  EXPECT_EQ(d.Word(kSimulationMode), 0);
  EXPECT_FALSE(SimulationSelected(s));
  EXPECT_TRUE(SimulationConfirmedOff(s));
  EXPECT_EQ(SendSimulationValue(s, 5.0F).Result, ChainResult::Done); // no value without a simulation

  ASSERT_EQ(RunSimulation(d, PressSimulationButton(s, SimulationButton::Sweep), s).Result, ChainResult::Done);
  EXPECT_EQ(d.Word(kSimulationMode), 4);
}

TEST(SimulationModes, SwitchOffThatTheDeviceRefusesIsNotTakenAsDone)
{
  FakeTransmitter d = LiveTransmitter();
  d.Word(kSimulationMode) = 1;
  SimulationState s = Opened(d);
  // The device refuses the write with an exception answer.
  const ChainAction off = PressSimulationButton(s, SimulationButton::Off);
  ASSERT_EQ(off.Request, WriteRegister(kSimulationMode, 0));
  // A hand-built exception answer to the single write, passed with the mfException flag and its
  // length of 5.
  const std::uint8_t exception[] = {68, kWriteSingleRegister | kExceptionBit, 4, 0, 0};
  // A refused switch-off fails the step and keeps DeviceMode as it was read (Output, from mode 1),
  // so it is not taken as confirmed off.
  EXPECT_EQ(HandleSimulationResponse(off.Step, ResponseFrame{exception, mfException, 5}, s).Result, ChainResult::Failed);
  EXPECT_FALSE(SimulationConfirmedOff(s));
  EXPECT_EQ(s.DeviceMode, SimulationMode::Output);
  // An answer to some other request is not a confirmation either.
  const std::uint8_t readAnswer[] = {68, kReadHoldingRegisters, 2, 0, 0, 0, 0};
  // A read answer given in place of the write's answer fails as well and confirms nothing.
  EXPECT_EQ(HandleSimulationResponse(4, ResponseFrame{readAnswer, 0, 7}, s).Result, ChainResult::Failed);
  EXPECT_FALSE(SimulationConfirmedOff(s));
}

TEST(SimulationSlider, PositionRoundsClampsAndAZeroWidthRangeGivesZero)
{
  // 12 in 4 … 20 is 8/16 = 50 %. 1 of 3 is 33.3 and rounds to 33, while 2 of 3 is 66.7 and rounds
  // to 67. Values outside the range clamp to 100 and 0, and a zero-width range gives 0.
  EXPECT_EQ(SliderPositionOf(4.0F, 20.0F, 12.0F), 50);
  EXPECT_EQ(SliderPositionOf(0.0F, 3.0F, 1.0F), 33);
  EXPECT_EQ(SliderPositionOf(0.0F, 3.0F, 2.0F), 67);
  EXPECT_EQ(SliderPositionOf(0.0F, 10.0F, 12.0F), 100);
  EXPECT_EQ(SliderPositionOf(0.0F, 10.0F, -1.0F), 0);
  EXPECT_EQ(SliderPositionOf(5.0F, 5.0F, 7.0F), 0);
  // 75 % of −100 … 100 is −100 + 0.75 · 200 = 50.
  EXPECT_FLOAT_EQ(ValueOfSliderPosition(-100.0F, 100.0F, 75), 50.0F);
}

// The device counts as simulating while its simulation mode may not be 0: what it confirmed, and what was
// asked for and not confirmed, never a switch-off it did not confirm.
TEST(SimulationModes, TheDeviceMaySimulateUntilItConfirmedOff)
{
  struct Case {
    const char* name;
    std::uint16_t opened;   // simulation mode on opening
    SimulationButton press; // then pressed
    bool confirmed;         // the device answered the mode write
    bool simulating;
  };
  const Case cases[] = {
      {"off, left off", 0, SimulationButton::Off, true, false},
      {"output", 0, SimulationButton::OutputMilliampere, true, true},
      {"input", 0, SimulationButton::InputCelsius, true, true},
      {"sweep", 0, SimulationButton::Sweep, true, true},
      {"output write lost: may have reached it", 0, SimulationButton::OutputMilliampere, false, true},
      {"switched off", 1, SimulationButton::Off, true, false},
      {"switch-off lost", 1, SimulationButton::Off, false, true},
      {"sweep switch-off lost", 4, SimulationButton::Off, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTransmitter d = LiveTransmitter();
    d.Word(kSimulationMode) = c.opened;
    SimulationState unread;
    // Before any read-back, the state cannot say whether the device simulates.
    EXPECT_EQ(DeviceMaySimulate(unread), std::nullopt); // nothing known before the read-back
    SimulationState s = Opened(d);
    // Right after reading back, the answer is simply whether the mode read was nonzero.
    EXPECT_EQ(DeviceMaySimulate(s), std::optional<bool>(c.opened != 0));
    const ChainAction write = PressSimulationButton(s, c.press);
    // Unconfirmed cases build the write but never run it, as if its answer were lost. The
    // asked-for mode then still counts, and a lost switch-off leaves the device counted as
    // simulating.
    if (c.confirmed) {
      ASSERT_EQ(RunSimulation(d, write, s).Result, ChainResult::Done);
    }
    EXPECT_EQ(DeviceMaySimulate(s), std::optional<bool>(c.simulating));
  }
}
