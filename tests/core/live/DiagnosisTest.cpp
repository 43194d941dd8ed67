/*
 * Runs the live diagnosis against a simulated transmitter. The setup chain reads the input, output
 * and error-mode registers from the block the device's PC mode selects, then polls live values,
 * status word, output percentage and simulation mode into a DiagnosisState. MakeDiagnosisView
 * turns that state into a panel, lamps, a banner and formatted texts. The tests check how status
 * word, output type, error mode, temperature unit and simulation drive them. Further cases cover
 * the poll timer's miss and recovery, the broken runs of the trend data, and samples and CSV lines
 * built only from complete polls.
 */
#include "LiveFixture.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "live/DiagnosisSample.h"
#include "live/DiagnosisTrendData.h"
#include "live/DiagnosisView.h"
#include "live/ExpectedIdentity.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

// Passes each response, with its step number, to HandleDiagnosisResponse, so the shared state
// collects what the chain reads. The returned action carries the chain's final result.
ChainAction RunDiagnosis(FakeTransmitter& d, ChainAction start, DiagnosisState& state)
{
  return RunChain(d, std::move(start), [&](int step, const ResponseFrame& a) { return HandleDiagnosisResponse(step, a, state); });
}

// Translates the error-output text through the German catalog, so the view tests compare against
// what a German user sees.
std::string GermanErrorOut()
{
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  localizer.SetLanguage("de");
  return localizer.Translate(rs::diag::rserrorout);
}

// Builds a state as if setup and one poll had completed. Polling is on and reading, status word
// and output percent are all present. The cold-junction value is fixed at 20 °C, which the Selvik
// test expects as 68.0 °F.
DiagnosisState PolledState(std::uint8_t sensorCode, std::uint8_t outputType, std::uint8_t errorMode, float measured,
                           std::uint16_t status, float percent)
{
  DiagnosisState s;
  s.Identity = UniversalIdentity();
  s.SensorCode = sensorCode;
  s.OutputType = outputType;
  s.ErrorMode = errorMode;
  s.Timer.Polling = true;
  s.Reading = DiagnosisReading{measured, 20.0F};
  s.StatusWord = status;
  s.OutputPercent = percent;
  return s;
}

} // namespace

TEST(DiagnosisIdentity, TypeVariantAndTheCodeRule)
{
  struct Case {
    ExpectedIdentity expected;
    std::uint8_t type, variant, codeHigh;
    bool matches;
  };
  // Device type and variant must match exactly: variant 2, or type 4, fails for the universal
  // kind. The third field is the code rule, and the last two cases fix it to 3.
  const Case cases[] = {
      {ExpectedIdentityOf(DeviceKind::Universal), 2, 0, 0, true},
      {ExpectedIdentityOf(DeviceKind::Universal), 2, 0, 1, false}, // -1 refuses code 1
      {ExpectedIdentityOf(DeviceKind::Universal), 2, 0, 2, true},
      {ExpectedIdentityOf(DeviceKind::Universal), 2, 2, 0, false},
      {ExpectedIdentityOf(DeviceKind::Universal), 4, 0, 0, false},
      {ExpectedIdentityOf(DeviceKind::Thermocouple), 2, 8, 0, true},
      {ExpectedIdentity{2, 2, 3}, 2, 2, 3, true}, // >= 0 demands the code itself
      {ExpectedIdentity{2, 2, 3}, 2, 2, 0, false},
  };
  for (const Case& c : cases) {
    DeviceIdentity id;
    id.DeviceType = c.type;
    id.DeviceVariant = c.variant;
    id.DeviceCodeHigh = c.codeHigh;
    // The three bytes are streamed as int because uint8_t would print as characters.
    EXPECT_EQ(IdentityMatches(c.expected, id), c.matches) << int(c.type) << "/" << int(c.variant) << "/" << int(c.codeHigh);
  }
}

TEST(DiagnosisChain, ReadsThePcOrDipBlockThenPolls)
{
  struct Case {
    DeviceIdentity identity;
    RegisterBlock input, output, errorMode;
    std::uint8_t sensor, outputType, errorModeValue;
    bool limits;
  };
  // UniversalIdentity takes the PC mode first and the firmware second. PC mode 1 reads the PC
  // block; with firmware 0x0210 the output read includes its adjustable range and yields limits,
  // with 0x0110 it does not. PC mode 0 reads the DIP block, whose fixture values are sensor 8,
  // output 2 and error mode 1.
  const Case cases[] = {
      {UniversalIdentity(1, 0x0210), kPcSettings.input, kOutputWithRange, kPcSettings.errorMode, 0, 1, 4, true},
      {UniversalIdentity(1, 0x0110), kPcSettings.input, kPcSettings.output, kPcSettings.errorMode, 0, 1, 4, false},
      // On DIP switches the DIP copies, whose output is a single register: no adjustable range.
      {UniversalIdentity(0, 0x0210), kDipSettings.input, kDipSettings.output, kDipSettings.errorMode, 8, 2, 1, false},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    DiagnosisState state;
    ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, c.identity), state).Result, ChainResult::Done);
    // The requests come in a fixed order: the three configuration reads, then the poll's live
    // values, status word, output percentage and simulation mode.
    const std::vector<ModbusRequest> expected{ReadRegisters(c.input),      ReadRegisters(c.output),
                                              ReadRegisters(c.errorMode),  ReadRegisters(kLiveValues),
                                              ReadRegisters(kStatusWord),  ReadRegisters(kOutputPercent),
                                              ReadRegisters(kSimulationMode)};
    EXPECT_EQ(d.Requests, expected);
    EXPECT_EQ(state.SensorCode, c.sensor);
    EXPECT_EQ(state.OutputType, c.outputType);
    EXPECT_EQ(state.ErrorMode, c.errorModeValue);
    EXPECT_EQ(state.OutputLimits.has_value(), c.limits);
    EXPECT_TRUE(state.Timer.Polling);
    ASSERT_TRUE(state.Reading && state.StatusWord && state.OutputPercent);
  }
}

TEST(DiagnosisChain, PollDecodesValuesAndAForeignAnswerBlanksThem)
{
  FakeTransmitter d = LiveTransmitter();
  // The fixture cleared these registers, so they are set to distinct values whose decoding can be
  // checked one by one.
  d.SetSingle(kMeasuredValue, 23.5F);
  d.SetSingle(kColdJunctionValue, 21.0F);
  d.Word(kStatusWord) = 0x8002;
  d.SetSingle(kOutputPercent, 50.0F);
  DiagnosisState state;
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(state.Reading->Measured, 23.5F);
  EXPECT_EQ(state.Reading->ColdJunction, 21.0F);
  EXPECT_EQ(*state.StatusWord, 0x8002);
  EXPECT_EQ(*state.OutputPercent, 50.0F);

  // The status register vanishes: an exception answer ends the poll and nothing stale is shown,
  // not even the status word of the poll before.
  d.Unmap(kStatusWord);
  EXPECT_EQ(RunDiagnosis(d, StartDiagnosisPoll(), state).Result, ChainResult::Failed);
  const DiagnosisView view = MakeDiagnosisView(state, {});
  EXPECT_EQ(view.MeasuredText, "-");
  EXPECT_EQ(view.OutputText, "-");
  EXPECT_FALSE(state.StatusWord);
  EXPECT_FALSE(view.LampsKnown);
  EXPECT_EQ(view.Panel, DiagnosisPanel::Fault);
  EXPECT_EQ(view.Banner, DiagnosisBanner::Exception);
  EXPECT_EQ(view.BannerText, "Das Geraet weist die Anfrage zurueck (Ausnahme 2).");

  // An answer with fewer registers than asked is someone else's.
  const std::uint8_t shortAnswer[] = {68, kReadHoldingRegisters, 2, 0x41, 0xBC, 0, 0};
  DiagnosisState other;
  EXPECT_EQ(HandleDiagnosisResponse(2, ResponseFrame{shortAnswer, 0, 7}, other).Result, ChainResult::Failed);
  EXPECT_FALSE(other.Reading);
  EXPECT_EQ(other.Failure, DiagnosisFailure::Foreign);

  // A device that refuses the simulation register still polls; the simulation is then unknown.
  d.Word(kStatusWord) = 0;
  d.Unmap(kSimulationMode);
  state.SimulationMode = 2;
  EXPECT_EQ(RunDiagnosis(d, StartDiagnosisPoll(), state).Result, ChainResult::Done);
  EXPECT_FALSE(state.SimulationMode);
  EXPECT_EQ(state.Failure, DiagnosisFailure::None);
}

TEST(DiagnosisView, StatusWordGivesPanelLampsAndTheErrorOutput)
{
  const std::string fehler = GermanErrorOut();
  ASSERT_EQ(fehler, "FEHLER");
  struct Case {
    std::uint16_t status;
    DiagnosisPanel panel;
    DiagnosisLamps lamps; // RangeOut, SensorBreak, ParaRange, ParaInput, DeviceError
    std::string output;
  };
  // Output type 1 at 50 % gives 12.00 mA, the middle of 4 to 20 mA. With bit 0x4000 set the output
  // stands at its error level, 22.00 mA, and shows the error text instead of the percentage. Some
  // lamps have two bits, such as 0x0002 and 0x0004 for the sensor break. Any non-zero word makes
  // the panel Fault, even 0x0001, which lights no lamp.
  const Case cases[] = {
      {0x0000, DiagnosisPanel::Good, {}, "12.00 mA (50.0 %)"},
      {0x4000, DiagnosisPanel::Fault, {}, "22.00 mA (FEHLER)"},
      {0x8000, DiagnosisPanel::Fault, {true, false, false, false, false}, "12.00 mA (50.0 %)"},
      {0x0002, DiagnosisPanel::Fault, {false, true, false, false, false}, "12.00 mA (50.0 %)"},
      {0x0004, DiagnosisPanel::Fault, {false, true, false, false, false}, "12.00 mA (50.0 %)"},
      {0x0200, DiagnosisPanel::Fault, {false, false, true, false, false}, "12.00 mA (50.0 %)"},
      {0x1000, DiagnosisPanel::Fault, {false, false, true, false, false}, "12.00 mA (50.0 %)"},
      {0x0100, DiagnosisPanel::Fault, {false, false, false, true, false}, "12.00 mA (50.0 %)"},
      {0x0080, DiagnosisPanel::Fault, {false, false, false, true, false}, "12.00 mA (50.0 %)"},
      {0x0800, DiagnosisPanel::Fault, {false, false, false, false, true}, "12.00 mA (50.0 %)"},
      {0x0040, DiagnosisPanel::Fault, {false, false, false, false, true}, "12.00 mA (50.0 %)"},
      {0x0001, DiagnosisPanel::Fault, {}, "12.00 mA (50.0 %)"}, // no lamp, but not well
      {0xFFFF, DiagnosisPanel::Fault, {true, true, true, true, true}, "22.00 mA (FEHLER)"},
  };
  for (const Case& c : cases) {
    // The options give the display unit, the decimal separator, the flag that the cold-junction
    // test turns on, and the error-output text.
    const DiagnosisView view = MakeDiagnosisView(PolledState(0, 1, 4, 20.0F, c.status, 50.0F), {TempUnit::Celsius, '.', false, fehler});
    EXPECT_EQ(view.Panel, c.panel) << std::hex << c.status;
    EXPECT_EQ(view.Lamps, c.lamps) << std::hex << c.status;
    EXPECT_EQ(view.OutputText, c.output) << std::hex << c.status;
  }
}

TEST(DiagnosisView, OutputValueAndErrorLevelByTypeAndMode)
{
  struct Case {
    std::uint8_t type, errorMode;
    std::uint16_t status;
    float percent;
    std::optional<OutputRange> limits;
    std::string text;
  };
  // Type 0 at 25 % gives 5.00 mA and type 2 at 100 % gives 10.00 V. The percentage is padded to
  // five characters, as " 0.0" shows. The error level follows type and mode: 1.75 mA for type 5 in
  // mode 2, and 4.00 mA for type 1 in mode 1. Types 8 and 9 scale within the read limits: 50 % of
  // 2 to 8 gives 5.00 V, and mode 3 errors at the upper limit, 8.00 V.
  const Case cases[] = {
      {0, 4, 0, 25.0F, {}, "5.00 mA (25.0 %)"},
      {2, 4, 0, 100.0F, {}, "10.00 V (100.0 %)"},
      {7, 4, 0, 0.0F, {}, "1.00 V ( 0.0 %)"},
      {5, 2, 0x4000, 0.0F, {}, "1.75 mA (ERROR)"},
      {1, 1, 0x4000, 0.0F, {}, "4.00 mA (ERROR)"},
      {8, 4, 0, 50.0F, OutputRange{2.0F, 8.0F}, "5.00 V (50.0 %)"},
      {8, 3, 0x4000, 50.0F, OutputRange{2.0F, 8.0F}, "8.00 V (ERROR)"},
      {9, 4, 0x4000, 50.0F, OutputRange{4.0F, 12.0F}, "22.00 mA (ERROR)"},
      {9, 4, 0, 50.0F, {}, "0.00 mA (50.0 %)"}, // no range read: the adjustable output shows 0
      {12, 3, 0x4000, 0.0F, {}, "20.00 mA (ERROR)"},
  };
  for (const Case& c : cases) {
    // Sensor and measured value are zero here because only the output text is checked.
    DiagnosisState s = PolledState(0, c.type, c.errorMode, 0.0F, c.status, c.percent);
    s.OutputLimits = c.limits;
    EXPECT_EQ(MakeDiagnosisView(s, {TempUnit::Celsius, '.', false, "ERROR"}).OutputText, c.text) << int(c.type);
  }
}

TEST(DiagnosisView, MeasuredValueUnitAndTemperatureConversion)
{
  struct Case {
    std::uint8_t deviceType, sensor;
    TempUnit unit;
    char separator;
    float measured;
    std::string text;
  };
  // Fahrenheit is C × 9/5 + 32, so 100 °C becomes 212.0 °F and 0 °C becomes 32.0 °F. Sensors 5, 6
  // and 7 show Ohm or mV unconverted with one decimal, and a positive value is padded (" 3.0").
  const Case cases[] = {
      {2, 0, TempUnit::Fahrenheit, '.', 100.0F, "212.0 °F"},
      {2, 0, TempUnit::Celsius, ',', 100.0F, "100,0 °C"},
      {2, 8, TempUnit::Fahrenheit, '.', 50.0F, "50.0 %"}, // the potentiometer is never converted
      {2, 5, TempUnit::Fahrenheit, '.', 1234.5F, "1234.5 Ohm"},
      {2, 6, TempUnit::Fahrenheit, '.', -2.25F, "-2.2 mV"},
      {2, 7, TempUnit::Celsius, '.', 3.0F, " 3.0 mV"},
      {3, 8, TempUnit::Fahrenheit, '.', 0.0F, "32.0 °F"}, // other device types always measure temperature
  };
  for (const Case& c : cases) {
    DiagnosisState s = PolledState(c.sensor, 1, 4, c.measured, 0, 0.0F);
    // The device type is set after PolledState because UniversalIdentity always gives type 2.
    s.Identity.DeviceType = c.deviceType;
    EXPECT_EQ(MakeDiagnosisView(s, {c.unit, c.separator, false, "FEHLER"}).MeasuredText, c.text) << int(c.sensor);
  }
}

TEST(DiagnosisView, ColdJunctionRowOnlyInSelvikModeAndInTheDisplayUnit)
{
  const DiagnosisState s = PolledState(0, 1, 4, 20.0F, 0, 0.0F);
  EXPECT_FALSE(MakeDiagnosisView(s, {TempUnit::Celsius, '.', false, ""}).ColdJunctionVisible);
  const DiagnosisView selvik = MakeDiagnosisView(s, {TempUnit::Fahrenheit, '.', true, ""});
  EXPECT_TRUE(selvik.ColdJunctionVisible);
  // 20 °C times 9/5 plus 32 gives 68.0 °F.
  EXPECT_EQ(selvik.ColdJunctionText, "68.0 °F");
}

TEST(DiagnosisTimer, AMissShowsNoAnswerAtOnceAndAnAnsweringDeviceRecovers)
{
  FakeTransmitter d = LiveTransmitter();
  d.SetSingle(kMeasuredValue, 42.0F);
  d.Word(kStatusWord) = 0x8000;
  DiagnosisState state;
  // Before any setup the timer asks for identification. After a completed setup it asks for polls.
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Identify);
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Poll);
  EXPECT_TRUE(MakeDiagnosisView(state, {}).Lamps.RangeOut);

  // The poll stays unanswered: the values, the status word and its lamps go at once.
  EXPECT_EQ(DiagnosisTimerTick(state, true), PollTick::Missed);
  const DiagnosisView lost = MakeDiagnosisView(state, {});
  EXPECT_EQ(lost.MeasuredText, "-");
  EXPECT_EQ(lost.OutputText, "-");
  EXPECT_EQ(lost.Panel, DiagnosisPanel::Fault);
  EXPECT_FALSE(lost.LampsKnown);
  EXPECT_EQ(lost.Banner, DiagnosisBanner::NoAnswer);
  EXPECT_EQ(lost.BannerText, "Das Geraet antwortet nicht.");
  // After a miss the next tick identifies again, so recovery reruns the whole setup chain.
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Identify);

  // It answers again: identify, read the configuration, poll.
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Poll);
  EXPECT_EQ(state.Timer.MissCount, 0);
  const DiagnosisView back = MakeDiagnosisView(state, {});
  EXPECT_EQ(back.MeasuredText, "42.0 °C");
  // Status 0x8000 is still set, so the panel stays Fault even though the lamps are known again and
  // no banner shows.
  EXPECT_EQ(back.Panel, DiagnosisPanel::Fault);
  EXPECT_TRUE(back.LampsKnown);
  EXPECT_EQ(back.Banner, DiagnosisBanner::None);
}

// What sets the banner and the panel beside the status word: a simulating device (its register, or
// the program's word while the register is unknown) and a value the device marks as invalid.
TEST(DiagnosisView, SimulationAndInvalidValuesAreNeverAnOrdinaryReading)
{
  struct Case {
    const char* name;
    std::uint16_t status;
    std::optional<std::uint8_t> simulationMode;
    bool announced;
    std::string measured;
    DiagnosisPanel panel;
    DiagnosisBanner banner;
  };
  // Simulation modes 2 and 4 set the simulation panel. The announced flag counts only while the
  // register is unknown, and a read mode of 0 overrides it. Status 0x4002 and 0x4800 blank the
  // measured value, while 0x8000 keeps it and only turns the panel to Fault.
  const Case cases[] = {
      {"ordinary", 0x0000, 0, false, "50.0 °C", DiagnosisPanel::Good, DiagnosisBanner::None},
      {"input simulated", 0x0000, 2, false, "50.0 °C", DiagnosisPanel::Simulation, DiagnosisBanner::Simulation},
      {"commissioning sweep", 0x0000, 4, false, "50.0 °C", DiagnosisPanel::Simulation, DiagnosisBanner::Simulation},
      {"announced, register unknown", 0x0000, std::nullopt, true, "50.0 °C", DiagnosisPanel::Simulation,
       DiagnosisBanner::Simulation},
      {"announced, but the device says off", 0x0000, 0, true, "50.0 °C", DiagnosisPanel::Good, DiagnosisBanner::None},
      {"sensor break", 0x4002, 0, false, "-", DiagnosisPanel::Fault, DiagnosisBanner::MeasuredInvalid},
      {"device fault", 0x4800, 0, false, "-", DiagnosisPanel::Fault, DiagnosisBanner::MeasuredInvalid},
      {"out of range is still a value", 0x8000, 0, false, "50.0 °C", DiagnosisPanel::Fault, DiagnosisBanner::None},
  };
  for (const Case& c : cases) {
    DiagnosisState s = PolledState(0, 1, 4, 50.0F, c.status, 50.0F);
    s.SimulationMode = c.simulationMode;
    s.SimulationAnnounced = c.announced;
    const DiagnosisView view = MakeDiagnosisView(s, {});
    EXPECT_EQ(view.MeasuredText, c.measured) << c.name;
    EXPECT_EQ(view.Panel, c.panel) << c.name;
    EXPECT_EQ(view.Banner, c.banner) << c.name;
    // A banner text exists exactly when some banner is shown.
    EXPECT_EQ(view.BannerText.empty(), c.banner == DiagnosisBanner::None) << c.name;
  }
}

// The trend's runs: a line breaks where a sample is missing, and the value line where it is invalid.
TEST(DiagnosisTrendData, RunsBreakAtGapsAndInvalidValuesAndStayBounded)
{
  DiagnosisTrendData trend;
  // The output follows the value divided by ten, so value runs and output runs can be told apart
  // by their breaks.
  auto add = [&](double seconds, float value, std::uint16_t status = 0) {
    DiagnosisSample sample;
    sample.Seconds = seconds;
    sample.Value = value;
    sample.Unit = "°C";
    sample.Output = value / 10.0F;
    sample.OutputUnit = "mA";
    sample.Status = status;
    trend.Add(sample);
  };
  add(0.0, 1.0F);
  add(0.5, 2.0F);
  // Sample 2.0 follows 0.5 after a gap, which ends the first run. The invalid value at 2.5 is left
  // out of the value runs, so 2.0 and 3.0 end up in separate runs, three runs in all. The output
  // is still valid at 2.5, so the output runs break only at the gap, giving two.
  add(2.0, 3.0F); // polls at 1.0 and 1.5 went unanswered
  add(2.5, 4.0F, 0x4002);
  add(3.0, 5.0F);
  const std::vector<TrendRun> values = trend.ValueRuns();
  ASSERT_EQ(values.size(), 3U);
  EXPECT_EQ(values[0], (TrendRun{{0.0, 1.0}, {0.5, 2.0}}));
  EXPECT_EQ(values[1], (TrendRun{{2.0, 3.0}}));
  EXPECT_EQ(values[2], (TrendRun{{3.0, 5.0}}));
  EXPECT_EQ(trend.OutputRuns().size(), 2U); // the output is valid at its error level

  // An hour of polling keeps one span of points.
  trend.Clear();
  // 7200 samples every 0.5 s make one hour. The point count stays within kSpanSeconds / 0.5 + 1,
  // and since there are no gaps everything stays one run.
  for (int i = 0; i < 7200; ++i)
    add(i * 0.5, 1.0F);
  EXPECT_LE(trend.PointCount(), static_cast<std::size_t>(DiagnosisTrendData::kSpanSeconds / 0.5) + 1);
  EXPECT_EQ(trend.ValueRuns().size(), 1U);
}

TEST(DiagnosisView, FirmwareLine)
{
  // 0x0210 prints its high byte as "02" and the two nibbles of its low byte as ".1.0". One space
  // more separates the result from the given prefix.
  EXPECT_EQ(DiagnosisFirmwareText("Firmware: ", 0x0210), "Firmware:  02.1.0");
}

TEST(DiagnosisSample, CompletePollsOnlyAndTheCsvLine)
{
  DiagnosisState s = PolledState(0, 1, 4, 100.0F, 0x0000, 50.0F);
  // 100 °C becomes 212 °F in the sample. Output type 1 at 50 % gives 12 mA, written as 12.000 with
  // three decimals.
  const std::optional<DiagnosisSample> sample = SampleOf(s, TempUnit::Fahrenheit, 12.5);
  ASSERT_TRUE(sample);
  // This older CSV form has no date_time column and no byte-order mark, unlike DiagnosisCsv::Head.
  EXPECT_EQ(DiagnosisCsvHeader(), "time_s,value,unit,output,output_unit,status");
  EXPECT_EQ(DiagnosisCsvLine(*sample), "12.500,212.000,°F,12.000,mA,0x0000");

  s.StatusWord = 0x4002; // sensor break: the output stands at its error level
  EXPECT_EQ(DiagnosisCsvLine(*SampleOf(s, TempUnit::Celsius, 13.0)), "13.000,100.000,°C,22.000,mA,0x4002");

  s.OutputPercent.reset(); // the poll did not get that far
  // A state missing its output percentage yields no sample at all, so partial polls never reach
  // the CSV or the trend.
  EXPECT_FALSE(SampleOf(s, TempUnit::Celsius, 13.5));
}

TEST(DiagnosisView, LitLampsInWords)
{
  // Status 0x8002 lights the out-of-range lamp and the sensor-break lamp, in that order. 0x4000
  // alone lights no lamp, so it yields no text.
  const std::vector<ResourceString> texts = LitLampTexts(LampsOfStatus(0x8002));
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[0].Id, rs::diag::rsmesswertausserhalbde.Id);
  EXPECT_EQ(texts[1].Id, rs::diag::rssensorbrucherkannt.Id);
  EXPECT_TRUE(LitLampTexts(LampsOfStatus(0x4000)).empty());
}
