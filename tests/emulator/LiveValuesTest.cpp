// The emulated transmitter's live values, driven by a time the test steps, and the live windows'
// chains of the core run against it.
#include "DeviceRegisters.h"
#include "EmulatorOptions.h"
#include "LiveValues.h"
#include "ModbusSlave.h"
#include "RegisterMap.h"

#include "device/BigEndian.h"
#include "live/DiagnosisView.h"
#include "live/SimulationView.h"
#include "live/TeachIn.h"
#include "modbus/FunctionCodes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

using namespace parmix;
using namespace parmix::emulator;
using std::chrono::milliseconds;

namespace {

// The register map of a default emulated transmitter, its live values and a clock the test sets.
struct LiveDevice {
  // The register map is built from the options' device setup. The live values start
  // default-constructed and the clock starts at zero, so every LiveDevice with the same options
  // begins alike.
  explicit LiveDevice(EmulatorOptions options = {}) : registers(BuildDeviceRegisters(MakeDeviceSetup(options))) {}

  // Carries out a chain request the way the serving code does and returns the answer.
  ResponseFrame Answer(const ModbusRequest& request)
  {
    // Builds a complete RTU request frame: slave address, function code, data, then CRC, just as
    // it would arrive on the line.
    std::vector<std::uint8_t> frame{kSlaveAddress, request.Function};
    frame.insert(frame.end(), request.Data.begin(), request.Data.end());
    AppendCrc(frame);
    // Live values are advanced to now before answering, so a read sees the values for the current
    // time.
    live.advance(registers, now);
    answer = AnswerRequest(registers, frame);
    // After the answer, the live values see both request and answer, which lets them react to
    // writes such as simulation or teach-in commands.
    live.takeRequest(registers, frame, answer, now);
    // An answer whose function byte has the exception bit set is flagged mfException, so the chain
    // handlers treat it as refused.
    const int flags = (answer[1] & kExceptionBit) != 0 ? mfException : 0;
    // The ResponseFrame points into the member answer, so it stays valid only until the next call
    // to Answer.
    return ResponseFrame{answer.data(), flags, static_cast<int>(answer.size())};
  }

  template <typename Handler>
  ChainAction Run(ChainAction action, Handler handle)
  {
    // Drives a chain to its end. Each step's request is answered at the current time and passed to
    // the handler, which yields the next action. The result is Done, or whatever non-Next result
    // stopped the chain.
    while (action.Result == ChainResult::Next) {
      const int step = action.Step;
      action = handle(step, Answer(action.Request));
    }
    return action;
  }

  void At(milliseconds t)
  {
    // Sets the clock and advances the live values at once, so reads right after At see values for
    // time t.
    now = t;
    live.advance(registers, now);
  }

  float Measured() const { return registers.single(kMeasuredValue); }
  float OutputPercent() const { return registers.single(kOutputPercent); }
  std::uint16_t Status() const { return registers.value(kStatusWord); }

  RegisterMap registers;
  LiveValues live;
  milliseconds now{0};
  std::vector<std::uint8_t> answer;
};

// Both range ends are stored as single floats; the live measured value and the output percent are
// derived from them.
void SetRange(RegisterMap& r, float begin, float end)
{
  r.setSingle(kPcSettings.rangeBegin, begin);
  r.setSingle(kPcSettings.rangeEnd, end);
}

// Device type 2 matches the Universal identity word 0x0002 read in the libmodbus test.
DeviceIdentity UniversalIdentity()
{
  DeviceIdentity id;
  id.DeviceType = 2;
  id.FirmwareVersion = 0x0210;
  id.DevicePcMode = 1;
  return id;
}

} // namespace

TEST(LiveValues, MeasuredValueDriftsInsideTheRangeAndTheOutputFollowsIt)
{
  struct Case {
    float begin, end;
    std::uint16_t outputWord; // characteristic in the high byte, output code in the low byte
  };
  // A high byte of 1 means a falling characteristic. For example, on -50 ... 150, v = 0 is a share
  // of 50 * 100 / 200 = 25 %, so the output is 100 - 25 = 75 %.
  const Case cases[] = {{0.0F, 100.0F, 0x0001}, {-50.0F, 150.0F, 0x0101}, {200.0F, 1200.0F, 0x0002}};
  for (const Case& c : cases) {
    LiveDevice d;
    SetRange(d.registers, c.begin, c.end);
    d.registers.set(kPcSettings.output, c.outputWord);
    float lowest = c.end;
    float highest = c.begin;
    // Ten minutes in 500 ms steps give 1200 samples. Each sample must lie in the range, match the
    // output formula and leave the status word at zero.
    for (milliseconds t{0}; t < milliseconds{600000}; t += milliseconds{500}) {
      d.At(t);
      const float v = d.Measured();
      ASSERT_GE(v, c.begin) << t.count();
      ASSERT_LE(v, c.end) << t.count();
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
      float expected = (v - c.begin) * 100.0F / (c.end - c.begin);
      if (c.outputWord >> 8 == 1)
        expected = 100.0F - expected;
      ASSERT_NEAR(d.OutputPercent(), expected, 1e-3) << t.count();
      ASSERT_EQ(d.Status(), 0) << t.count();
    }
    // It moves over a good part of the range, not just noise.
    EXPECT_GT(highest - lowest, 0.5F * (c.end - c.begin));
  }
}

// Plausible for a process: between two polls 500 ms apart the value moves little.
TEST(LiveValues, MeasuredValueMovesSlowly)
{
  LiveDevice d;
  SetRange(d.registers, 0.0F, 100.0F);
  d.At(milliseconds{0});
  float previous = d.Measured();
  // Over five minutes of polls on a 0 ... 100 range, no step of 500 ms may move the value by more
  // than 1.5.
  for (milliseconds t{500}; t < milliseconds{300000}; t += milliseconds{500}) {
    d.At(t);
    ASSERT_LE(std::abs(d.Measured() - previous), 1.5F) << t.count();
    previous = d.Measured();
  }
}

TEST(LiveValues, TheSameSeedAndTimeGiveTheSameValues)
{
  // Two devices with default options share a seed, so their values depend only on the time given.
  // That holds for the cold junction value as well as the measured value.
  LiveDevice a, b;
  for (milliseconds t : {milliseconds{0}, milliseconds{1234}, milliseconds{98765}}) {
    a.At(t);
    b.At(t);
    EXPECT_EQ(a.Measured(), b.Measured());
    EXPECT_EQ(a.registers.single(kColdJunctionValue), b.registers.single(kColdJunctionValue));
  }
}

TEST(LiveValues, ConditionsSetTheirStatusBitsAndTheErrorLevel)
{
  struct Case {
    LiveCondition condition;
    std::uint16_t status;
    bool errorLevel; // the output stands at 22 mA (error mode 0 of a 4 ... 20 mA output)
  };
  // Sensor break and device fault each set two status bits and drive the output to its error
  // level. The other conditions set one bit and leave the output alone.
  const Case cases[] = {
      {LiveCondition::OutOfRange, 0x8000, false},  {LiveCondition::SensorBreak, 0x4002, true},
      {LiveCondition::RangeFault, 0x0200, false},  {LiveCondition::ParameterFault, 0x0100, false},
      {LiveCondition::DeviceFault, 0x4800, true},
  };
  for (const Case& c : cases) {
    LiveDevice d;
    d.live.setCondition(c.condition, true);
    d.At(milliseconds{5000});
    EXPECT_EQ(d.Status(), c.status) << LiveConditionName(c.condition);
    if (c.errorLevel) {
      // The error level is compared through OutputToPercent, so the expected percent follows the
      // same conversion the device uses for a 4 ... 20 mA output.
      EXPECT_FLOAT_EQ(d.OutputPercent(), OutputToPercent({4.0F, 20.0F}, 22.0F)) << LiveConditionName(c.condition);
    }
    // Each condition's name must convert back to the same condition; an unknown name gives an
    // empty result.
    EXPECT_EQ(LiveConditionOfName(LiveConditionName(c.condition)), c.condition);
    // Clearing the condition must bring the status back to zero by the next advance, half a second
    // later.
    d.live.setCondition(c.condition, false);
    d.At(milliseconds{5500});
    EXPECT_EQ(d.Status(), 0) << LiveConditionName(c.condition);
  }
  EXPECT_FALSE(LiveConditionOfName("meltdown"));
}

TEST(LiveValues, SimulationRegistersAreObeyed)
{
  LiveDevice d;
  SimulationState sim;
  auto handle = [&](int step, const ResponseFrame& a) { return HandleSimulationResponse(step, a, sim); };
  // The simulation state must be read first; the buttons and values below depend on what this read
  // filled into sim.
  ASSERT_EQ(d.Run(StartSimulationRead(sim, UniversalIdentity(), TempUnit::Celsius), handle).Result, ChainResult::Done);

  // Input simulation: the measured value is the simulated one, the output follows it.
  ASSERT_EQ(d.Run(PressSimulationButton(sim, sim.InputButton), handle).Result, ChainResult::Done);
  // On the 0 ... 100 range, a simulated value of 75 puts the output at 75 %.
  ASSERT_EQ(d.Run(SendSimulationValue(sim, 75.0F), handle).Result, ChainResult::Done);
  d.At(milliseconds{1000});
  EXPECT_EQ(d.Measured(), 75.0F);
  EXPECT_FLOAT_EQ(d.OutputPercent(), 75.0F);

  // Output simulation: 12 mA of 4 ... 20 mA is 50 %.
  ASSERT_EQ(d.Run(PressSimulationButton(sim, sim.OutputButton), handle).Result, ChainResult::Done);
  // (12 - 4) / (20 - 4) = 0.5, which is 50 % of the output span.
  ASSERT_EQ(d.Run(SendSimulationValue(sim, 12.0F), handle).Result, ChainResult::Done);
  d.At(milliseconds{2000});
  EXPECT_FLOAT_EQ(d.OutputPercent(), 50.0F);

  // The commissioning sweep starts with the write of mode 4: up, hold, down, hold.
  d.now = milliseconds{10000};
  ASSERT_EQ(d.Run(PressSimulationButton(sim, SimulationButton::Sweep), handle).Result, ChainResult::Done);
  // In the expected points, 5 s and 20 s lie mid-ramp, 12 s and 27 s lie in holds at 100 % and 0
  // %, and 35 s is half-way up the next rise.
  const std::pair<int, float> sweep[] = {{0, 0.0F}, {5000, 50.0F}, {12000, 100.0F}, {20000, 50.0F}, {27000, 0.0F}, {35000, 50.0F}};
  for (const auto& [since, percent] : sweep) {
    d.At(milliseconds{10000 + since});
    EXPECT_FLOAT_EQ(d.OutputPercent(), percent) << since;
  }

  // Switched off, the device measures again.
  ASSERT_EQ(d.Run(PressSimulationButton(sim, SimulationButton::Off), handle).Result, ChainResult::Done);
  EXPECT_TRUE(SimulationConfirmedOff(sim));
  d.At(milliseconds{50000});
  // Once simulation is off, the value no longer stays at the simulated 75, and the output again
  // follows the drifting measurement.
  EXPECT_NE(d.Measured(), 75.0F);
  EXPECT_NEAR(d.OutputPercent(), d.Measured(), 1e-3); // 0 ... 100 °C on 4 ... 20 mA
}

TEST(LiveValues, TeachInDragPointersFollowThePotentiometerAndSavingSetsTheRange)
{
  LiveDevice d;
  d.registers.set(kPcSettings.sensor, 8); // potentiometer 0 ... 100 %
  TeachInState teach;
  auto handle = [&](int step, const ResponseFrame& a) { return HandleTeachInResponse(step, a, teach); };
  d.now = milliseconds{1000};
  // Teach-in starts at 1000 ms; the drag pointers begin collecting from there.
  ASSERT_EQ(d.Run(StartTeachIn(teach), handle).Result, ChainResult::Done);
  EXPECT_TRUE(d.live.teachInActive());

  // A quarter of the travel: from 12.5 % half-way up.
  d.now = milliseconds{3000};
  ASSERT_EQ(d.Run(StartTeachInPoll(), handle).Result, ChainResult::Done);
  // The pointers keep the lowest and highest values seen since the start, while LiveValue holds
  // the present reading.
  EXPECT_FLOAT_EQ(*teach.LiveValue, 50.0F);
  EXPECT_FLOAT_EQ(teach.MinPoint, 12.5F);
  EXPECT_FLOAT_EQ(teach.MaxPoint, 50.0F);

  // A whole travel later, both ends were seen, even without a poll in between.
  d.now = milliseconds{20000};
  // The jump to 20000 ms with no poll between checks that extremes passed in the meantime are
  // still recorded by the emulator.
  ASSERT_EQ(d.Run(StartTeachInPoll(), handle).Result, ChainResult::Done);
  EXPECT_FLOAT_EQ(teach.MinPoint, 12.5F);
  EXPECT_FLOAT_EQ(teach.MaxPoint, 87.5F);
  // Saving is allowed only once the min and max points are known to the state.
  ASSERT_TRUE(TeachInSaveEnabled(teach));

  // Saving writes the drag points into the range begin and end registers, which the test then
  // reads back directly.
  ASSERT_EQ(d.Run(SaveTeachInEndPoints(), handle).Result, ChainResult::Done);
  EXPECT_FLOAT_EQ(d.registers.single(kPcSettings.rangeBegin), 12.5F);
  EXPECT_FLOAT_EQ(d.registers.single(kPcSettings.rangeEnd), 87.5F);
  ASSERT_EQ(d.Run(EndTeachIn(), handle).Result, ChainResult::Done);
  EXPECT_FALSE(d.live.teachInActive());
}

TEST(LiveValues, ManualEndPointsTakeThePresentValueAlternately)
{
  LiveDevice d;
  d.registers.set(kPcSettings.sensor, 8);
  TeachInState teach;
  auto handle = [&](int step, const ResponseFrame& a) { return HandleTeachInResponse(step, a, teach); };
  ASSERT_EQ(d.Run(StartTeachIn(teach), handle).Result, ChainResult::Done);
  d.now = milliseconds{1000};
  // Each further press takes the potentiometer's value at that moment, first into the min point
  // and then into the max point: 50 % at 2000 ms and 87.5 % at 4000 ms.
  ASSERT_EQ(d.Run(PressTeachInSet(teach), handle).Result, ChainResult::Done); // MAN: manual from now on
  d.now = milliseconds{2000};                                                  // the travel stands at 50 %
  ASSERT_EQ(d.Run(PressTeachInSet(teach), handle).Result, ChainResult::Done); // SET
  d.now = milliseconds{4000};                                                  // at 87.5 %
  ASSERT_EQ(d.Run(PressTeachInSet(teach), handle).Result, ChainResult::Done); // SET
  d.now = milliseconds{4100};
  // A poll after the last press has to report the manually set points and not the extremes of the
  // travel.
  ASSERT_EQ(d.Run(StartTeachInPoll(), handle).Result, ChainResult::Done);
  EXPECT_FLOAT_EQ(teach.MinPoint, 50.0F);
  EXPECT_FLOAT_EQ(teach.MaxPoint, 87.5F);
}

TEST(LiveValues, DiagnosisThroughTheEmulatedDevice)
{
  LiveDevice d;
  // The sensor break is set before setup, so the first reading already shows the 22 mA error level
  // and the fault lamp.
  d.live.setCondition(LiveCondition::SensorBreak, true);
  DiagnosisState diag;
  auto handle = [&](int step, const ResponseFrame& a) { return HandleDiagnosisResponse(step, a, diag); };
  ASSERT_EQ(d.Run(StartDiagnosisSetup(diag, UniversalIdentity()), handle).Result, ChainResult::Done);
  // "FEHLER" is the text the view appends to the output in error; the 22.00 mA shown is the error
  // level.
  DiagnosisView view = MakeDiagnosisView(diag, {TempUnit::Celsius, '.', false, "FEHLER"});
  EXPECT_EQ(view.OutputText, "22.00 mA (FEHLER)");
  EXPECT_TRUE(view.Lamps.SensorBreak);
  EXPECT_EQ(view.Panel, DiagnosisPanel::Fault);

  d.live.setCondition(LiveCondition::SensorBreak, false);
  d.now = milliseconds{30000};
  // Thirty seconds later, with the fault cleared, a poll must bring the panel back to Good.
  ASSERT_EQ(d.Run(StartDiagnosisPoll(), handle).Result, ChainResult::Done);
  view = MakeDiagnosisView(diag, {TempUnit::Celsius, '.', false, "FEHLER"});
  EXPECT_EQ(view.Panel, DiagnosisPanel::Good);
  // 0 ... 100 °C on 4 ... 20 mA: the output is the value's share of the range.
  const float measured = diag.Reading->Measured;
  char expected[64];
  // 16 mA span over 100 °C gives 0.16 mA per degree. For example, a measured 50 gives 4 + 8 =
  // 12.00 mA, shown as 50.0 %.
  std::snprintf(expected, sizeof expected, "%4.2f mA (%4.1f %%)", 4.0 + measured * 0.16, static_cast<double>(measured));
  EXPECT_EQ(view.OutputText, expected);
}
