#include "LiveFixture.h"

#include "i18n/Strings.h"
#include "live/FaultDiagnosis.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

FakeTransmitter RelayDevice()
{
  FakeTransmitter d;
  d.Registers[102] = 1;
  d.Registers[2000] = 1; // mA
  d.Registers[2010] = 0x1234;
  d.SetSingle(0, -10.0F);
  d.SetSingle(2, -50.0F);
  d.Registers[4] = 0;
  d.Registers[11] = 0;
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
  d.Registers[4] = 0x3800; // acknowledge wanted, relay and fault output active
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Done);
  FaultDiagnosisView view = MakeFaultDiagnosisView(state, ',');
  EXPECT_EQ(view.PrimaryText, "-10,00 mA");
  EXPECT_EQ(view.SecondaryText, "-50,0 %");
  EXPECT_TRUE(view.AcknowledgeVisible);
  EXPECT_EQ(view.RelayText.Id, rs::faultdiag::rsaktiv.Id);
  EXPECT_EQ(view.FaultOutputText.Id, rs::faultdiag::rsaktiv.Id);

  state.AcknowledgePressed = true;
  ASSERT_EQ(RunFault(d, StartFaultDiagnosisPoll(state), state).Result, ChainResult::Done);
  EXPECT_EQ(d.Requests.back(), WriteRegister(11, 1));
  EXPECT_EQ(StartFaultDiagnosisPoll(state).Request, ReadRegisters(0, 5)); // once per press

  EXPECT_EQ(FaultDiagnosisTimerTick(state, true), PollTick::Missed);
  EXPECT_EQ(FaultDiagnosisTimerTick(state, true), PollTick::Missed);
  view = MakeFaultDiagnosisView(state, ',');
  EXPECT_EQ(view.PrimaryText, "-");
  EXPECT_EQ(view.RelayText.Id, rs::faultdiag::rsinaktiv.Id);
}

TEST(FaultDiagnosis, CaptionWithAndWithoutPort)
{
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", "/dev/ttyUSB0"), "Diagnose - /dev/ttyUSB0");
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", "-"), "Diagnose");
  EXPECT_EQ(FaultDiagnosisCaption("Diagnose", ""), "Diagnose");
}
