#include "LiveFixture.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "live/DiagnosisSample.h"
#include "live/DiagnosisView.h"
#include "live/ExpectedIdentity.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

ChainAction RunDiagnosis(FakeTransmitter& d, ChainAction start, DiagnosisState& state)
{
  return RunChain(d, std::move(start), [&](int step, const ResponseFrame& a) { return HandleDiagnosisResponse(step, a, state); });
}

std::vector<std::uint16_t> ReadRegistersOf(const FakeTransmitter& d)
{
  std::vector<std::uint16_t> out;
  for (const ModbusRequest& r : d.Requests)
    out.push_back(RequestRegister(r));
  return out;
}

std::string GermanErrorOut()
{
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  localizer.SetLanguage("de");
  return localizer.Translate(rs::diag::rserrorout);
}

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
    EXPECT_EQ(IdentityMatches(c.expected, id), c.matches) << int(c.type) << "/" << int(c.variant) << "/" << int(c.codeHigh);
  }
}

TEST(DiagnosisChain, ReadsThePcOrDipBlockThenPolls)
{
  struct Case {
    DeviceIdentity identity;
    std::vector<std::uint16_t> registers;
    std::uint16_t outputCount;
    std::uint8_t sensor, output, errorMode;
    bool limits;
  };
  const Case cases[] = {
      {UniversalIdentity(1, 0x0210), {5100, 5200, 5207, 0, 17, 12}, 5, 0, 1, 4, true},
      {UniversalIdentity(1, 0x0110), {5100, 5200, 5207, 0, 17, 12}, 1, 0, 1, 4, false},
      // On DIP switches the DIP copies; 5220 is a single register, so no adjustable range.
      {UniversalIdentity(0, 0x0210), {5120, 5220, 5227, 0, 17, 12}, 1, 8, 2, 1, false},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = LiveTransmitter();
    DiagnosisState state;
    ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, c.identity), state).Result, ChainResult::Done);
    EXPECT_EQ(ReadRegistersOf(d), c.registers);
    EXPECT_EQ(d.Requests[1], ReadRegisters(c.registers[1], c.outputCount));
    EXPECT_EQ(state.SensorCode, c.sensor);
    EXPECT_EQ(state.OutputType, c.output);
    EXPECT_EQ(state.ErrorMode, c.errorMode);
    EXPECT_EQ(state.OutputLimits.has_value(), c.limits);
    EXPECT_TRUE(state.Timer.Polling);
    ASSERT_TRUE(state.Reading && state.StatusWord && state.OutputPercent);
  }
}

TEST(DiagnosisChain, PollDecodesValuesAndAForeignAnswerBlanksThem)
{
  FakeTransmitter d = LiveTransmitter();
  d.SetSingle(0, 23.5F);
  d.SetSingle(2, 21.0F);
  d.Registers[17] = 0x8002;
  d.SetSingle(12, 50.0F);
  DiagnosisState state;
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(state.Reading->Measured, 23.5F);
  EXPECT_EQ(state.Reading->ColdJunction, 21.0F);
  EXPECT_EQ(*state.StatusWord, 0x8002);
  EXPECT_EQ(*state.OutputPercent, 50.0F);

  // The status register vanishes: an exception answer ends the poll and nothing stale is shown.
  d.Registers.erase(17);
  EXPECT_EQ(RunDiagnosis(d, StartDiagnosisPoll(), state).Result, ChainResult::Failed);
  const DiagnosisView view = MakeDiagnosisView(state, {});
  EXPECT_EQ(view.MeasuredText, "-");
  EXPECT_EQ(view.OutputText, "-");

  // An answer with fewer registers than asked is someone else's.
  const std::uint8_t shortAnswer[] = {68, 3, 2, 0x41, 0xBC, 0, 0};
  DiagnosisState other;
  EXPECT_EQ(HandleDiagnosisResponse(2, ResponseFrame{shortAnswer, 0, 7}, other).Result, ChainResult::Failed);
  EXPECT_FALSE(other.Reading);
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
  EXPECT_EQ(selvik.ColdJunctionText, "68.0 °F");
}

TEST(DiagnosisTimer, SecondMissShowsNoAnswerAndAnAnsweringDeviceRecovers)
{
  FakeTransmitter d = LiveTransmitter();
  d.SetSingle(0, 42.0F);
  DiagnosisState state;
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Identify);
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Poll);

  // The poll stays unanswered: the first miss keeps the values and identifies again.
  EXPECT_EQ(DiagnosisTimerTick(state, true), PollTick::Missed);
  EXPECT_EQ(state.Timer.MissCount, 1);
  EXPECT_FALSE(state.NoAnswer);
  EXPECT_EQ(MakeDiagnosisView(state, {}).MeasuredText, "42.0 °C");
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Identify);

  // The identity read hangs too: the second miss shows the "no answer" state.
  EXPECT_EQ(DiagnosisTimerTick(state, true), PollTick::Missed);
  const DiagnosisView lost = MakeDiagnosisView(state, {});
  EXPECT_EQ(lost.MeasuredText, "-");
  EXPECT_EQ(lost.OutputText, "-");
  EXPECT_EQ(lost.Panel, DiagnosisPanel::Fault);
  EXPECT_EQ(lost.Lamps, DiagnosisLamps{});

  // It answers again: identify, read the configuration, poll.
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Identify);
  ASSERT_EQ(RunDiagnosis(d, StartDiagnosisSetup(state, UniversalIdentity()), state).Result, ChainResult::Done);
  EXPECT_EQ(DiagnosisTimerTick(state, false), PollTick::Poll);
  EXPECT_EQ(state.Timer.MissCount, 0);
  const DiagnosisView back = MakeDiagnosisView(state, {});
  EXPECT_EQ(back.MeasuredText, "42.0 °C");
  EXPECT_EQ(back.Panel, DiagnosisPanel::Good);
}

TEST(DiagnosisView, FirmwareLine)
{
  EXPECT_EQ(DiagnosisFirmwareText("Firmware: ", 0x0210), "Firmware:  02.1.0");
}

TEST(DiagnosisSample, CompletePollsOnlyAndTheCsvLine)
{
  DiagnosisState s = PolledState(0, 1, 4, 100.0F, 0x0000, 50.0F);
  const std::optional<DiagnosisSample> sample = SampleOf(s, TempUnit::Fahrenheit, 12.5);
  ASSERT_TRUE(sample);
  EXPECT_EQ(DiagnosisCsvHeader(), "time_s,value,unit,output,output_unit,status");
  EXPECT_EQ(DiagnosisCsvLine(*sample), "12.500,212.000,°F,12.000,mA,0x0000");

  s.StatusWord = 0x4002; // sensor break: the output stands at its error level
  EXPECT_EQ(DiagnosisCsvLine(*SampleOf(s, TempUnit::Celsius, 13.0)), "13.000,100.000,°C,22.000,mA,0x4002");

  s.OutputPercent.reset(); // the poll did not get that far
  EXPECT_FALSE(SampleOf(s, TempUnit::Celsius, 13.5));
}

TEST(DiagnosisView, LitLampsInWords)
{
  const std::vector<ResourceString> texts = LitLampTexts(LampsOfStatus(0x8002));
  ASSERT_EQ(texts.size(), 2U);
  EXPECT_EQ(texts[0].Id, rs::diag::rsmesswertausserhalbde.Id);
  EXPECT_EQ(texts[1].Id, rs::diag::rssensorbrucherkannt.Id);
  EXPECT_TRUE(LitLampTexts(LampsOfStatus(0x4000)).empty());
}
