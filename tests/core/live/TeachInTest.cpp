/*
 * Drives the teach-in chains against the fake transmitter, set up as a potentiometer input. It
 * covers admission, the start command, polls of the two end points with the measured value, the
 * SET, save and end commands, and the view built from the state. Commands collects the values
 * written to the teach-in command register in order, so tests check the exact command sequence.
 * Poll plants both end points before each poll chain, so the following view reflects them.
 */
#include "LiveFixture.h"

#include "i18n/Strings.h"
#include "live/TeachIn.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

// The same pattern as the simulation runner: every fake answer updates the caller's state in
// place.
ChainAction RunTeachIn(FakeTransmitter& d, ChainAction start, TeachInState& state)
{
  return RunChain(d, std::move(start), [&](int step, const ResponseFrame& a) { return HandleTeachInResponse(step, a, state); });
}

// A potentiometer input, teach-in started.
FakeTransmitter Potentiometer(TeachInState& state)
{
  FakeTransmitter d = LiveTransmitter();
  // Sensor code 8 is one of the codes the start accepts, so the start chain ends Done and sends
  // command 1.
  d.Word(kPcSettings.sensor) = 8;
  EXPECT_EQ(RunTeachIn(d, StartTeachIn(state), state).Result, ChainResult::Done);
  return d;
}

void Poll(FakeTransmitter& d, TeachInState& state, float first, float second)
{
  // The end points are planted in the fake registers before the poll, and the poll must end Done.
  d.SetSingle(kTeachInFirstEnd, first);
  d.SetSingle(kTeachInSecondEnd, second);
  ASSERT_EQ(RunTeachIn(d, StartTeachInPoll(), state).Result, ChainResult::Done);
}

std::vector<std::uint16_t> Commands(const FakeTransmitter& d)
{
  std::vector<std::uint16_t> out;
  // Only single writes to the command register are kept. The value written sits in Data[2] and
  // Data[3], high byte first, after the register address.
  for (const ModbusRequest& r : d.Requests)
    if (r.Function == kWriteSingleRegister && RequestRegister(r) == kTeachInCommand.first)
      out.push_back(static_cast<std::uint16_t>((r.Data[2] << 8) | r.Data[3]));
  return out;
}

} // namespace

TEST(TeachInStart, AdmissionByIdentityPcModeAndTheOffer)
{
  const ExpectedIdentity universal = ExpectedIdentityOf(DeviceKind::Universal);
  DeviceIdentity pt = UniversalIdentity();
  pt.DeviceVariant = 2;
  DeviceIdentity special = UniversalIdentity();
  special.DeviceCodeHigh = 1;
  // A changed variant or a set DeviceCodeHigh refuses the device as the wrong one. pcMode 0, or
  // false as the third argument, refuses it as not on PC settings. Allowed has no refusal text.
  EXPECT_EQ(CheckTeachInAdmission(universal, UniversalIdentity(1), true), TeachInAdmission::Allowed);
  EXPECT_EQ(CheckTeachInAdmission(universal, pt, true), TeachInAdmission::WrongDevice);
  EXPECT_EQ(CheckTeachInAdmission(universal, special, true), TeachInAdmission::WrongDevice);
  EXPECT_EQ(CheckTeachInAdmission(universal, UniversalIdentity(0), true), TeachInAdmission::NotOnPcSettings);
  EXPECT_EQ(CheckTeachInAdmission(universal, UniversalIdentity(1), false), TeachInAdmission::NotOnPcSettings);
  EXPECT_EQ(TeachInRefusalText(TeachInAdmission::NotOnPcSettings)->Id, rs::teachin::rsfehlerteachnurpcbetrieb.Id);
  EXPECT_EQ(TeachInRefusalText(TeachInAdmission::WrongDevice)->Id, rs::teachin::rsfehlerteachunzulaessig.Id);
  EXPECT_EQ(TeachInRefusalText(TeachInAdmission::Allowed), nullptr);
}

TEST(TeachInStart, OnlyResistanceMillivoltAndPotentiometerGetCommandOne)
{
  // Only codes 5 to 8 are offered. Any other code fails the start without writing a command,
  // leaves EndOnClose false and sets SensorRefused.
  for (std::uint16_t code : {0, 4, 5, 6, 7, 8, 9, 30}) {
    FakeTransmitter d = LiveTransmitter();
    d.Word(kPcSettings.sensor) = code;
    TeachInState state;
    const bool offered = code >= 5 && code <= 8;
    EXPECT_EQ(RunTeachIn(d, StartTeachIn(state), state).Result, offered ? ChainResult::Done : ChainResult::Failed) << code;
    EXPECT_EQ(Commands(d), offered ? std::vector<std::uint16_t>{1} : std::vector<std::uint16_t>{}) << code;
    EXPECT_EQ(state.EndOnClose, offered) << code; // a refused start sends no closing 0 either
    EXPECT_EQ(state.SensorRefused, !offered) << code;
  }
}

TEST(TeachInPoll, SpanRuleOrderingAndTheChangedPanels)
{
  struct Case {
    float first, second; // the two teach-in end points
    const char* minText;
    const char* maxText;
    bool saveEnabled;
  };
  // The smaller end point always goes to Min and the larger to Max. Saving needs a span above
  // 10.0: 25 − 20 = 5 does not qualify, 30.5 − 20 = 10.5 does, exactly 10 does not, and 75 does.
  const Case cases[] = {
      {25.0F, 20.0F, "20.0", "25.0", false},
      {30.5F, 20.0F, "20.0", "30.5", true},
      {20.0F, 30.0F, "20.0", "30.0", false}, // exactly 10.0 is not more than 10.0
      {12.5F, 87.5F, "12.5", "87.5", true},  // ascending: the smaller one still goes left
  };
  for (const Case& c : cases) {
    TeachInState state;
    FakeTransmitter d = Potentiometer(state);
    // 42.25 is shown with one decimal as "42.2".
    d.SetSingle(kMeasuredValue, 42.25F);
    Poll(d, state, c.first, c.second);
    const TeachInView view = MakeTeachInView(state, '.');
    EXPECT_EQ(view.MinText, c.minText);
    EXPECT_EQ(view.MaxText, c.maxText);
    EXPECT_EQ(view.SaveEnabled, c.saveEnabled) << c.first << "/" << c.second;
    EXPECT_EQ(view.LiveText, "42.2");
  }
}

TEST(TeachInPoll, AMovingEndPointIsGreenForOnePoll)
{
  TeachInState state;
  FakeTransmitter d = Potentiometer(state);
  // Before any poll, there is no span, so saving is off.
  EXPECT_FALSE(MakeTeachInView(state, ',').SaveEnabled); // nothing read yet
  Poll(d, state, 0.0F, 50.0F);
  TeachInView view = MakeTeachInView(state, ',');
  EXPECT_FALSE(view.MinGreen); // "0,0" as at design time
  EXPECT_TRUE(view.MaxGreen);  // "100,0" -> "50,0"
  EXPECT_EQ(view.MaxText, "50,0");
  // 50.04 formats to the same "50,0", so Max is no longer green.
  Poll(d, state, 0.0F, 50.04F);
  view = MakeTeachInView(state, ',');
  EXPECT_FALSE(view.MaxGreen); // the same text
  // Min stays "0,0", unchanged, while Max changes to "61,0" and is green for this poll.
  Poll(d, state, 61.0F, 0.0F);
  view = MakeTeachInView(state, ',');
  EXPECT_FALSE(view.MinGreen);
  EXPECT_TRUE(view.MaxGreen);
}

TEST(TeachInCommands, SetTwiceSaveAndEnd)
{
  TeachInState state;
  FakeTransmitter d = Potentiometer(state);
  // After the start, the caption and mode label show one pair of texts; two SET presses switch
  // both to another pair.
  EXPECT_EQ(MakeTeachInView(state, '.').ButtonCaption.Id, rs::teachin::rsman.Id);
  EXPECT_EQ(MakeTeachInView(state, '.').ModeLabel.Id, rs::teachin::rsschleppzeige.Id);
  ASSERT_EQ(RunTeachIn(d, PressTeachInSet(state), state).Result, ChainResult::Done);
  ASSERT_EQ(RunTeachIn(d, PressTeachInSet(state), state).Result, ChainResult::Done);
  EXPECT_EQ(MakeTeachInView(state, '.').ButtonCaption.Id, rs::teachin::rsset.Id);
  EXPECT_EQ(MakeTeachInView(state, '.').ModeLabel.Id, rs::teachin::rsmanuelleendp.Id);

  Poll(d, state, 87.5F, 12.5F);
  ASSERT_TRUE(TeachInSaveEnabled(state));
  ASSERT_EQ(RunTeachIn(d, SaveTeachInEndPoints(), state).Result, ChainResult::Done);
  TDeviceParams params;
  // Min goes to MbAnfang and Max to MbEnde, so the planted 87.5 and 12.5 end up as 12.5 and 87.5.
  TakeTeachInRange(state, params);
  EXPECT_EQ(params.MbAnfang, 12.5F);
  EXPECT_EQ(params.MbEnde, 87.5F);
  ASSERT_TRUE(state.EndOnClose);
  ASSERT_EQ(RunTeachIn(d, EndTeachIn(), state).Result, ChainResult::Done);
  // The sequence is start 1, SET twice 3, save 2 and end 0.
  EXPECT_EQ(Commands(d), (std::vector<std::uint16_t>{1, 3, 3, 2, 0}));
}

TEST(TeachInCommands, AnUnconfirmedCommandFails)
{
  TeachInState state;
  const ChainAction save = SaveTeachInEndPoints();
  // A hand-built exception answer to the save write fails the step.
  const std::uint8_t exception[] = {68, kWriteSingleRegister | kExceptionBit, 4, 0, 0};
  EXPECT_EQ(HandleTeachInResponse(save.Step, ResponseFrame{exception, mfException, 5}, state).Result, ChainResult::Failed);
  const std::uint8_t readAnswer[] = {68, kReadHoldingRegisters, 2, 0, 8, 0, 0};
  // A read answer to the end step fails too: a command counts only when a matching write answer
  // confirms it.
  EXPECT_EQ(HandleTeachInResponse(EndTeachIn().Step, ResponseFrame{readAnswer, 0, 7}, state).Result, ChainResult::Failed);
}

// The live value is shown as live only while the device answers and vouches for it; otherwise the
// panel says why, and the controls that take the live value wait.
TEST(TeachInPoll, LiveValueOnlyWhileTheDeviceAnswersAndVouchesForIt)
{
  struct Case {
    const char* name;
    std::uint16_t status;         // status word
    std::uint16_t simulation;     // simulation mode
    bool answered;                // the poll got every answer
    TeachInLive live;
    const char* liveText;
    const ResourceString* stateText;
    bool controls; // "Speichern" and SET
  };
  // Status 0x8000 keeps the value live, while 0x4002 and 0x4800 mark it invalid. Simulation modes
  // 1 and 4 keep it live, but mode 2 marks it simulated. A poll that missed an answer gives
  // NoAnswer. Every case except live disables SAVE and SET.
  const Case cases[] = {
      {"answering", 0x0000, 0, true, TeachInLive::Live, "42.2", nullptr, true},
      {"out of range only", 0x8000, 0, true, TeachInLive::Live, "42.2", nullptr, true},
      {"output simulated", 0x0000, 1, true, TeachInLive::Live, "42.2", nullptr, true},
      {"commissioning sweep", 0x0000, 4, true, TeachInLive::Live, "42.2", nullptr, true},
      {"no answer", 0x0000, 0, false, TeachInLive::NoAnswer, "", &rs::teachin::rskeineantwort, false},
      {"sensor break", 0x4002, 0, true, TeachInLive::Invalid, "", &rs::teachin::rsmesswertungueltig, false},
      {"device fault", 0x4800, 0, true, TeachInLive::Invalid, "", &rs::teachin::rsmesswertungueltig, false},
      {"input simulated", 0x0000, 2, true, TeachInLive::Simulated, "", &rs::teachin::rswertsimuliert, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeachInState state;
    FakeTransmitter d = Potentiometer(state);
    d.SetSingle(kMeasuredValue, 42.25F);
    d.Word(kStatusWord) = c.status;
    d.Word(kSimulationMode) = c.simulation;
    Poll(d, state, 12.5F, 87.5F);
    // Whether the poll got every answer is handed in separately. The view combines it with the
    // status and simulation words the poll read.
    TakeTeachInPollEnd(state, c.answered);
    const TeachInView view = MakeTeachInView(state, '.');
    EXPECT_EQ(view.Live, c.live);
    EXPECT_EQ(view.LiveText, c.liveText);
    EXPECT_EQ(view.LiveStateText.has_value(), c.stateText != nullptr);
    if (c.stateText && view.LiveStateText) {
      EXPECT_EQ(view.LiveStateText->Id, c.stateText->Id);
    }
    EXPECT_EQ(view.SaveEnabled, c.controls);
    EXPECT_EQ(view.SetEnabled, c.controls);
    EXPECT_EQ(view.EndPointsCurrent, c.answered);
    // After a poll, the state knows about a simulation, and that is true for any nonzero mode.
    EXPECT_EQ(TeachInSeesSimulation(state), std::optional<bool>(c.simulation != 0));
  }
}

TEST(TeachInPoll, AnsweringAgainBringsTheValueBackAndAFailedPollStopsTheFlash)
{
  TeachInState state;
  FakeTransmitter d = Potentiometer(state);
  // Before the first poll, the live value is Waiting, so SET has nothing to take.
  EXPECT_EQ(MakeTeachInView(state, '.').Live, TeachInLive::Waiting);
  EXPECT_FALSE(MakeTeachInView(state, '.').SetEnabled); // nothing live to take yet
  d.SetSingle(kMeasuredValue, 30.0F);
  Poll(d, state, 0.0F, 50.0F);
  TakeTeachInPollEnd(state, true);
  ASSERT_TRUE(MakeTeachInView(state, '.').MaxGreen);
  // A failed poll switches to NoAnswer and clears the green flash, even though Max has just
  // changed.
  TakeTeachInPollEnd(state, false);
  EXPECT_EQ(MakeTeachInView(state, '.').Live, TeachInLive::NoAnswer);
  EXPECT_FALSE(MakeTeachInView(state, '.').MaxGreen);
  d.SetSingle(kMeasuredValue, 31.0F);
  // The next good poll brings the live text back as "31.0". Saving is enabled again because 0 … 50
  // spans more than 10.
  Poll(d, state, 0.0F, 50.0F);
  TakeTeachInPollEnd(state, true);
  EXPECT_EQ(MakeTeachInView(state, '.').LiveText, "31.0");
  EXPECT_TRUE(MakeTeachInView(state, '.').SaveEnabled);
}
