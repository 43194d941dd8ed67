/*
 * Runs the fault diagnosis of a relay device against a simulated transmitter. Setup reads the
 * configuration word. Each poll reads values and status, and ends with an acknowledge write when
 * one was pressed. MakeFaultDiagnosisView formats primary and secondary values with the given
 * decimal separator. It maps status bits to yellow or red lamps, a panel and a banner. A missed
 * tick or an exception answer removes every value of the last poll.
 */
#include "LiveFixture.h"

#include "i18n/Strings.h"
#include "live/FaultDiagnosis.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

// The device runs in PC mode 1 with primary unit 1, primary value -10 and secondary value -50. Its
// status and acknowledge registers are zero.
FakeTransmitter RelayDevice()
{
  FakeTransmitter d;
  d.Word(kFaultPcMode) = 1;
  d.Word(kFaultPrimaryUnit) = 1; // mA
  d.Word(kFaultConfigurationWord) = 0x1234;
  d.SetSingle(kFaultPrimaryValue, -10.0F);
  d.SetSingle(kFaultSecondaryValue, -50.0F);
  d.Word(kFaultStatusWord) = 0;
  d.Word(kFaultAcknowledge) = 0;
  return d;
}

ChainAction RunFault(FakeTransmitter& d, ChainAction start, FaultDiagnosisState& state)
{
  return RunChain(d, std::move(start), [&](int step, const ResponseFrame& a) { return HandleFaultDiagnosisResponse(step, a, state); });
}

} // namespace

TEST(FaultDiagnosis, StatusBitsLightTheirLampsInTheirColour)
{
  struct Case {
    int bit;
    std::string_view FaultDiagnosisLamps::*lamp;
    std::string_view picture;
  };
  // Bits 0, 3 and 12 light yellow and the other nine lamps red. Each case sets exactly one bit.
  const Case cases[] = {
      {0, &FaultDiagnosisLamps::GWmin, kLampYellow},        {3, &FaultDiagnosisLamps::GWmax, kLampYellow},
      {4, &FaultDiagnosisLamps::Primary, kLampRed},         {5, &FaultDiagnosisLamps::Secondary, kLampRed},
      {8, &FaultDiagnosisLamps::ErrRange, kLampRed},        {9, &FaultDiagnosisLamps::ErrExtRange, kLampRed},
      {10, &FaultDiagnosisLamps::ErrNE43, kLampRed},        {11, &FaultDiagnosisLamps::Quittung, kLampRed},
      {12, &FaultDiagnosisLamps::Relais, kLampYellow},      {13, &FaultDiagnosisLamps::Fault, kLampRed},
      {14, &FaultDiagnosisLamps::ErrConf, kLampRed},        {15, &FaultDiagnosisLamps::ErrDevice, kLampRed},
  };
  for (const Case& c : cases) {
    FaultDiagnosisLamps expected;
    // A member pointer lights only the lamp of the case; every other lamp keeps its default
    // picture.
    expected.*c.lamp = c.picture;
    EXPECT_EQ(FaultLampsOfStatus(static_cast<std::uint16_t>(1U << c.bit)), expected) << c.bit;
  }
  EXPECT_EQ(FaultLampsOfStatus(0x00C6), FaultDiagnosisLamps{}); // bits 1, 2, 6, 7 have no lamp
}

TEST(FaultDiagnosis, SetupPollAcknowledgeAndTexts)
{
  FakeTransmitter d = RelayDevice();
  FaultDiagnosisState state;
  EXPECT_EQ(FaultDiagnosisTimerTick(state, false), PollTick::Identify);
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisSetup(state), state).Result, ChainResult::Done);
  EXPECT_EQ(state.ConfigurationWord, 0x1234);
  EXPECT_EQ(FaultDiagnosisTimerTick(state, false), PollTick::Poll);
  d.Word(kFaultStatusWord) = 0x3800; // acknowledge wanted, relay and fault output active
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Done);
  FaultDiagnosisView view = MakeFaultDiagnosisView(state, ',');
  // The primary value in mA prints with two decimals and the secondary in % with one, both with
  // the comma separator passed in.
  EXPECT_EQ(view.PrimaryText, "-10,00 mA");
  EXPECT_EQ(view.SecondaryText, "-50,0 %");
  EXPECT_TRUE(view.AcknowledgeVisible);
  EXPECT_EQ(view.RelayText.Id, rs::faultdiag::rsaktiv.Id);
  EXPECT_EQ(view.FaultOutputText.Id, rs::faultdiag::rsaktiv.Id);

  state.AcknowledgePressed = true;
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Done);
  // The acknowledge write is the last request of the chain, after the reads, and writes 1.
  EXPECT_EQ(d.Requests.back(), WriteRegister(kFaultAcknowledge, 1));
  // Starting the next poll begins with the plain value read, so each press sends one write.
  EXPECT_EQ(StartFaultDiagnosisPoll(state).Request, ReadRegisters(kFaultValues)); // once per press

  // One tick without answer: nothing of the last poll stays.
  EXPECT_EQ(FaultDiagnosisTimerTick(state, true), PollTick::Missed);
  view = MakeFaultDiagnosisView(state, ',');
  EXPECT_EQ(view.PrimaryText, "-");
  EXPECT_EQ(view.RelayText.Id, rs::faultdiag::rsinaktiv.Id);
  // After a miss, the relay reads as inactive in words but its lamp shows unknown.
  EXPECT_EQ(view.Lamps.Relais, kLampUnknown);
  EXPECT_EQ(view.Panel, DiagnosisPanel::Fault);
  EXPECT_EQ(view.Banner, DiagnosisBanner::NoAnswer);
}

TEST(FaultDiagnosis, PanelBannerAndValidityByState)
{
  struct Case {
    const char* name;
    std::uint16_t status;
    std::uint16_t simulation;
    std::string primary;
    std::string secondary;
    DiagnosisPanel panel;
    DiagnosisBanner banner;
  };
  // Status 0x1009 sets bits 0, 3 and 12, which light only yellow lamps, so the panel stays Good.
  // NE43 range faults the panel but keeps both values. Bit 4 blanks only the primary value; bit 15
  // blanks both. A non-zero simulation register shows the simulation panel and banner.
  const Case cases[] = {
      {"well, limit and relay only", 0x1009, 0, "-10,00 mA", "-50,0 %", DiagnosisPanel::Good, DiagnosisBanner::None},
      {"NE43 range", 0x0400, 0, "-10,00 mA", "-50,0 %", DiagnosisPanel::Fault, DiagnosisBanner::None},
      {"primary faulty", 0x0010, 0, "-", "-50,0 %", DiagnosisPanel::Fault, DiagnosisBanner::MeasuredInvalid},
      {"device fault", 0x8000, 0, "-", "-", DiagnosisPanel::Fault, DiagnosisBanner::MeasuredInvalid},
      {"simulating", 0x0000, 1, "-10,00 mA", "-50,0 %", DiagnosisPanel::Simulation, DiagnosisBanner::Simulation},
  };
  for (const Case& c : cases) {
    FakeTransmitter d = RelayDevice();
    // The registers are set before setup so that both setup and poll read them.
    d.Word(kSimulationMode) = c.simulation;
    d.Word(kFaultStatusWord) = c.status;
    FaultDiagnosisState state;
    ASSERT_EQ(RunFault(d, StartFaultDiagnosisSetup(state), state).Result, ChainResult::Done);
    ASSERT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Done);
    const FaultDiagnosisView view = MakeFaultDiagnosisView(state, ',');
    EXPECT_EQ(view.PrimaryText, c.primary) << c.name;
    EXPECT_EQ(view.SecondaryText, c.secondary) << c.name;
    EXPECT_EQ(view.Panel, c.panel) << c.name;
    EXPECT_EQ(view.Banner, c.banner) << c.name;
  }
  // An exception names its code; the values go.
  FakeTransmitter d = RelayDevice();
  FaultDiagnosisState state;
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisSetup(state), state).Result, ChainResult::Done);
  // With the status register unmapped, the poll ends in exception 2 and the primary value is
  // cleared.
  d.Unmap(kFaultStatusWord);
  EXPECT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Failed);
  const FaultDiagnosisView view = MakeFaultDiagnosisView(state, ',');
  EXPECT_EQ(view.Banner, DiagnosisBanner::Exception);
  EXPECT_EQ(view.BannerText, "Das Geraet weist die Anfrage zurueck (Ausnahme 2).");
  EXPECT_EQ(view.PrimaryText, "-");
}

TEST(FaultDiagnosis, CaptionWithAndWithoutPort)
{
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", "/dev/ttyUSB0"), "Diagnose - /dev/ttyUSB0");
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", "-"), "Diagnose");
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", ""), "Diagnose");
}
