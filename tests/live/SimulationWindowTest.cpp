// The simulation window on the emulated transmitter: the read-back on opening, input and output
// simulation with their value controls, the sweep, and closing with a simulation still active.
#include "LiveWindowFixture.h"

#include "ClippedTexts.h"
#include "Mnemonics.h"

#include "DialogForm.h"
#include "ModalWindow.h"
#include "SettingsStore.h"
#include "TSimulationForm.h"
#include "UserInput.h"
#include "WindowPlacement.h"
#include "device/TransmitterRegisters.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>

using parmix::test::ClippedTexts;
using parmix::SimulationButton;
using parmix::TSimulationForm;
using parmix::kDipSettings;
using parmix::kOutputRangeBegin;
using parmix::kOutputRangeEnd;
using parmix::kPcSettings;
using parmix::kSimulatedInput;
using parmix::kSimulatedOutput;
using parmix::kSimulationMode;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;
using parmix::emulator::LiveCondition;

namespace {

class SimulationWindow : public LiveWindowFixture {
protected:
  // A fresh window for each opening, as the device windows make it.
  TSimulationForm& Open(parmix::DeviceKind kind = parmix::DeviceKind::Universal)
  {
    form = std::make_unique<TSimulationForm>(state);
    form->SetDeviceKind(kind);
    form->show();
    EXPECT_TRUE(RunUntil([this] { return form->State().DeviceMode.has_value(); }, 3000));
    return *form;
  }
  void Press(SimulationButton button)
  {
    form->Button(button)->click();
    ASSERT_TRUE(RunUntil([this] { return !state.Session.Busy() && !form->SimTimerActive(); }, 3000));
  }
  // The user types a value into the number field (it has the focus).
  void Type(double value)
  {
    form->FloatSpinEdit1->setValue(value);
    ASSERT_TRUE(RunUntil([this] { return !state.Session.Busy() && !form->SimTimerActive(); }, 3000));
  }
  bool Closed() { return RunUntil([this] { return !form->isVisible(); }, 3000); }
  bool Idle() { return RunUntil([this] { return !state.Session.Busy() && !form->SimTimerActive(); }, 8000); }
  void Silent(bool silent) { Device().setFaults(silent ? std::vector<Fault>{Fault::random(FaultKind::Silent, 1.0)} : std::vector<Fault>{}); }
  bool Banner() { return form->LabelAktiv->isVisibleTo(form.get()); }
  std::uint8_t DeviceMode() { return static_cast<std::uint8_t>(Device().registers().value(kSimulationMode) & 0xFF); }

  std::unique_ptr<TSimulationForm> form;
};

TEST_F(SimulationWindow, TemperatureInFahrenheitIsShownInFahrenheitAndWrittenInCelsius)
{
  AddDevice(); // Pt 100, 0 ... 100 °C
  state.TempUnit = 1;
  Open();
  EXPECT_TRUE(form->SpeedButtonINoF->isVisibleTo(form.get()));
  for (QToolButton* other : {form->SpeedButtonINoC, form->SpeedButtonINmV, form->SpeedButtonINOhm, form->SpeedButtonINPz})
    EXPECT_FALSE(other->isVisibleTo(form.get()));
  EXPECT_FALSE(form->TrackBar1->isVisibleTo(form.get()));
  Press(SimulationButton::InputFahrenheit);
  EXPECT_EQ(DeviceMode(), 2);
  EXPECT_EQ(form->LabelAnf->text(), QStringLiteral("32.0 °F"));
  EXPECT_EQ(form->LabelEnd->text(), QStringLiteral("212.0 °F"));
  EXPECT_EQ(form->LabelMWZ->text(), QStringLiteral("°F"));
  Type(212.0);
  EXPECT_FLOAT_EQ(Device().registers().single(kSimulatedInput), 100.0F);
  EXPECT_EQ(form->TrackBar1->value(), 100);
}

struct InputCase {
  const char* name;
  std::uint8_t sensorCode;
  SimulationButton shown;
  const char* labelBegin;
  const char* labelEnd;
};

TEST_F(SimulationWindow, InputButtonAndRangeLabelsFollowTheSensor)
{
  const InputCase cases[] = {
      {"potentiometer", 8, SimulationButton::InputPotentiometer, " 0.0 %", "100.0 %"},
      {"resistance: numbers only", 5, SimulationButton::InputOhm, " 0.0", "100.0"},
      {"millivolt", 6, SimulationButton::InputMillivolt, " 0.0 mV", "100.0 mV"},
  };
  AddDevice();
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetLowByte(kPcSettings.sensor, c.sensorCode);
    Open();
    EXPECT_TRUE(form->Button(c.shown)->isVisibleTo(form.get()));
    Press(c.shown);
    EXPECT_EQ(form->LabelAnf->text(), QString::fromUtf8(c.labelBegin));
    EXPECT_EQ(form->LabelEnd->text(), QString::fromUtf8(c.labelEnd));
    Press(SimulationButton::Off);
    form->ButtonCloseClick();
    ASSERT_TRUE(Closed());
  }
}

// 4 ... 20 mA: the slider at 50 % shows 12 mA and writes 50.0; "Nein" on closing leaves the
// device simulating, and the next opening shows 12 mA again.
TEST_F(SimulationWindow, OutputSimulationSurvivesClosingWithNo)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  EXPECT_EQ(DeviceMode(), 1);
  form->TrackBar1->setValue(50);
  ASSERT_TRUE(RunUntil([this] { return !state.Session.Busy() && !form->SimTimerActive(); }, 3000));
  EXPECT_DOUBLE_EQ(form->FloatSpinEdit1->value(), 12.0);
  EXPECT_FLOAT_EQ(Device().registers().single(kSimulatedOutput), 50.0F);
  EXPECT_EQ(form->LabelAnf->text(), QStringLiteral(" 4.0 mA"));

  answers.QuestionAnswers << parmix::kAnswerNo;
  form->ButtonCloseClick();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(answers.Questions.size(), 1);
  EXPECT_EQ(DeviceMode(), 1);

  Open();
  EXPECT_TRUE(form->SpeedButtonOUTmA->isChecked());
  EXPECT_DOUBLE_EQ(form->FloatSpinEdit1->value(), 12.0);
}

TEST_F(SimulationWindow, CancelStaysOpenAndYesSwitchesOffBeforeClosing)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  answers.QuestionAnswers << parmix::kAnswerCancel << parmix::kAnswerYes;
  form->ButtonCloseClick();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(DeviceMode(), 1);
  form->ButtonCloseClick();
  ASSERT_TRUE(Closed());
  EXPECT_EQ(DeviceMode(), 0);
  EXPECT_TRUE(answers.Messages.isEmpty());
}

// A switch-off the device does not confirm is reported, and the window does not pretend the
// simulation ended.
TEST_F(SimulationWindow, UnconfirmedSwitchOffIsReportedAndTheWindowStays)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  Device().setFaults({Fault::random(FaultKind::Silent, 1.0)});
  answers.QuestionAnswers << parmix::kAnswerYes;
  form->ButtonCloseClick();
  ASSERT_TRUE(RunUntil([this] { return !answers.Messages.isEmpty(); }, TSimulationForm::kCloseBoundMs + 100));
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->SpeedButtonOUTmA->isChecked());
  EXPECT_EQ(DeviceMode(), 1);
  EXPECT_FALSE(parmix::SimulationConfirmedOff(form->State()));
  // the write's own end, after the closing wait gave up, is not a second report
  Run(5000);
  EXPECT_EQ(answers.Messages.size(), 1);

  // Pressing OFF while the device stays silent: reported too, once.
  answers.Messages.clear();
  form->Button(SimulationButton::Off)->click();
  ASSERT_TRUE(RunUntil([this] { return !answers.Messages.isEmpty(); }, 8000));
  EXPECT_TRUE(form->SpeedButtonOUTmA->isChecked());
  Run(5000);
  EXPECT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(state.DeviceSimulating);
}

// The port's failure is reported once, by the link (as the program wires it); the window adds no
// second box and keeps showing the simulation as active.
TEST_F(SimulationWindow, PortLossIsNeverTakenForASwitchOff)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  int linkReports = 0;
  QObject::connect(&state.Link, &parmix::ModbusLink::portError, form.get(), [&](const QString& message) {
    ++linkReports;
    parmix::ShowMessage(nullptr, message);
  });
  Device().setPresent(false);
  answers.QuestionAnswers << parmix::kAnswerYes;
  form->ButtonCloseClick();
  ASSERT_TRUE(RunUntil([this] { return !form->ClosePending(); }, TSimulationForm::kCloseBoundMs + 100));
  Run(5000);
  ASSERT_GE(linkReports, 1);
  EXPECT_EQ(answers.Messages.size(), linkReports); // nothing from the window on top
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(state.DeviceSimulating);
  EXPECT_TRUE(Banner());
  EXPECT_TRUE(form->SpeedButtonOUTmA->isChecked());
  EXPECT_FALSE(parmix::SimulationConfirmedOff(form->State()));
}

// "Nein" while a value write waits for its answer: the window closes when the write has ended or
// after the bound, whichever comes first, and the device keeps simulating.
TEST_F(SimulationWindow, ClosingWaitsAtMostTheBoundForAWriteInFlight)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  Device().setFaults({Fault::random(FaultKind::Silent, 1.0)});
  form->FloatSpinEdit1->setValue(10.0);
  ASSERT_TRUE(RunUntil([this] { return state.Session.Busy(); }, 1000));
  answers.QuestionAnswers << parmix::kAnswerNo;
  const std::int64_t asked = clock.nowUs();
  form->ButtonCloseClick();
  EXPECT_TRUE(form->isVisible());
  ASSERT_TRUE(RunUntil([this] { return !form->isVisible(); }, TSimulationForm::kCloseBoundMs + 100));
  EXPECT_LE(clock.nowUs() - asked, std::int64_t{TSimulationForm::kCloseBoundMs} * 1000);
  EXPECT_EQ(DeviceMode(), 1);
}

// A range without width (begin = end): typing a value puts the slider at 0.
TEST_F(SimulationWindow, RangeWithoutWidthPutsTheSliderAtZero)
{
  AddDevice();
  SetSingle(kPcSettings.rangeBegin, 50.0F);
  SetSingle(kPcSettings.rangeEnd, 50.0F);
  Open();
  Press(SimulationButton::InputCelsius);
  form->FloatSpinEdit1->setValue(50.0);
  EXPECT_EQ(form->TrackBar1->value(), 0);
}

TEST_F(SimulationWindow, AdjustableOutputSpansItsOwnRange)
{
  AddDevice();
  SetLowByte(kPcSettings.output, 8); // adjustable voltage 2 ... 8 V
  SetSingle(kOutputRangeBegin, 2.0F);
  SetSingle(kOutputRangeEnd, 8.0F);
  Open();
  EXPECT_TRUE(form->SpeedButtonOUTV->isVisibleTo(form.get()));
  Press(SimulationButton::OutputVolt);
  EXPECT_EQ(form->LabelAnf->text(), QStringLiteral(" 2.0 V"));
  EXPECT_EQ(form->LabelEnd->text(), QStringLiteral(" 8.0 V"));
  Type(5.0);
  EXPECT_FLOAT_EQ(Device().registers().single(kSimulatedOutput), 50.0F);
  EXPECT_EQ(form->TrackBar1->value(), 50);
}

TEST_F(SimulationWindow, OpeningDuringTheSweepShowsItWithoutValueControls)
{
  AddDevice();
  Device().registers().set(kSimulationMode, 4);
  Open();
  EXPECT_TRUE(form->SpeedButtonTRAPEZ->isChecked());
  EXPECT_FALSE(form->TrackBar1->isVisibleTo(form.get()));
  EXPECT_EQ(DeviceMode(), 4); // the read-back writes nothing
}

TEST_F(SimulationWindow, SweepButtonStartsTheCommissioningFunction)
{
  AddDevice();
  Open();
  Press(SimulationButton::Sweep);
  EXPECT_EQ(DeviceMode(), 4);
  EXPECT_FALSE(form->TrackBar1->isVisibleTo(form.get()));
  EXPECT_EQ(form->State().DeviceMode, parmix::SimulationMode::Sweep);
  Press(SimulationButton::Off);
  EXPECT_EQ(DeviceMode(), 0);
  EXPECT_TRUE(parmix::SimulationConfirmedOff(form->State()));
}

TEST_F(SimulationWindow, DeviceOnDipSwitchesIsReadFromTheDipBlock)
{
  auto options = DefaultOptions();
  options.pcMode = false;
  AddDevice(options);
  SetLowByte(kDipSettings.sensor, 8); // the DIP switches say potentiometer, the PC block still Pt 100
  Open();
  EXPECT_TRUE(form->SpeedButtonINPz->isVisibleTo(form.get()));
  EXPECT_FALSE(form->SpeedButtonINoC->isVisibleTo(form.get()));
}

TEST_F(SimulationWindow, RefusesADeviceOfAnotherKind)
{
  AddDevice();
  form = std::make_unique<TSimulationForm>(state);
  form->SetDeviceKind(parmix::DeviceKind::Thermocouple);
  form->show();
  ASSERT_TRUE(Closed());
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages.front().startsWith(QStringLiteral("Simulation nicht m")));
  EXPECT_FALSE(Device().registers().written(kSimulationMode.first));
}

TEST_F(SimulationWindow, ScreenshotsInEachLanguage)
{
  AddDevice();
  for (const char* language : {"de", "en", "fr"}) {
    SetLanguage(language);
    Open();
    Press(SimulationButton::OutputMilliampere);
    form->TrackBar1->setValue(30);
    Run(500);
    Grab(*form, QStringLiteral("simulation"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(*form), QStringList{});
    EXPECT_EQ(parmix::test::MnemonicFaults(*form), QStringList{}) << language;
    ExpectFitsSmallScreen(*form);
    EXPECT_TRUE(Banner());
    EXPECT_EQ(Background(*form->LabelAktiv), QColor(250, 224, 140));
    EXPECT_EQ(form->LabelAktiv->text(), QString::fromUtf8(std::string_view(language) == "fr" ? "Simulation active" : std::string_view(language) == "en" ? "Simulation active" : "Simulation aktiv"));
    Press(SimulationButton::Off);
    EXPECT_FALSE(Banner());
    form->ButtonCloseClick();
    ASSERT_TRUE(Closed());
  }
}

// What the window shows as the device's state changes, step by step on one window: the pressed
// button, the device's mode, AppState::DeviceSimulating with the window's banner, and each failure
// reported once, in the user's language.
TEST_F(SimulationWindow, FollowsTheDeviceThroughSilenceAndFaults)
{
  struct Step {
    const char* name;
    std::function<void()> act;
    SimulationButton pressed;
    std::uint8_t deviceMode;
    bool simulating; // the flag and the banner
    bool valueControls;
    int messages; // reported so far
  };
  const Step steps[] = {
      {"answering", [] {}, SimulationButton::Off, 0, false, false, 0},
      {"silent for one request",
       [this] {
         Silent(true);
         form->Button(SimulationButton::OutputMilliampere)->click();
         Run(TSimulationForm::kSendDelayMs + 100);
         Silent(false);
       },
       SimulationButton::OutputMilliampere, 1, true, true, 0},
      {"silent past the give-up",
       [this] {
         Silent(true);
         form->Button(SimulationButton::Off)->click();
         Run(10000);
       },
       SimulationButton::OutputMilliampere, 1, true, true, 1},
      {"answering again", [this] { Silent(false); form->Button(SimulationButton::Off)->click(); }, SimulationButton::Off, 0, false,
       false, 1},
      {"sensor break: the input is still simulated",
       [this] {
         Device().live().setCondition(LiveCondition::SensorBreak, true);
         form->Button(SimulationButton::InputCelsius)->click();
       },
       SimulationButton::InputCelsius, 2, true, true, 1},
      {"switched off", [this] { form->Button(SimulationButton::Off)->click(); }, SimulationButton::Off, 0, false, false, 1},
  };
  AddDevice();
  SetLanguage("en");
  Open();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(form->Button(step.pressed)->isChecked());
    EXPECT_EQ(DeviceMode(), step.deviceMode);
    EXPECT_EQ(state.DeviceSimulating, step.simulating);
    EXPECT_EQ(Banner(), step.simulating);
    EXPECT_EQ(form->TrackBar1->isVisibleTo(form.get()), step.valueControls);
    EXPECT_EQ(answers.Messages.size(), step.messages);
  }
  EXPECT_EQ(answers.Messages.front(), QStringLiteral("Error:\nno communication with this device.\n"));
}

// Opened while the device simulates in each mode: the window shows it, the program knows it, and
// closing with "Nein" leaves both the device and the flag simulating.
TEST_F(SimulationWindow, OpeningShowsEachModeAndNoLeavesItSimulating)
{
  struct Case {
    std::uint16_t mode;
    SimulationButton pressed;
    bool valueControls;
  };
  const Case cases[] = {
      {0, SimulationButton::Off, false},
      {1, SimulationButton::OutputMilliampere, true},
      {2, SimulationButton::InputCelsius, true},
      {4, SimulationButton::Sweep, false},
  };
  AddDevice();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Device().registers().set(kSimulationMode, c.mode);
    state.DeviceSimulating = c.mode == 0; // stale from before: the read-back corrects it
    Open();
    EXPECT_TRUE(form->Button(c.pressed)->isChecked());
    EXPECT_EQ(form->TrackBar1->isVisibleTo(form.get()), c.valueControls);
    EXPECT_EQ(state.DeviceSimulating, c.mode != 0);
    EXPECT_EQ(Banner(), c.mode != 0);
    answers.QuestionAnswers << parmix::kAnswerNo;
    form->ButtonCloseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(DeviceMode(), c.mode);
    EXPECT_EQ(state.DeviceSimulating, c.mode != 0);
  }
  EXPECT_EQ(answers.Questions.size(), 3); // asked only while simulating
}

// Keys as the user gives them, on the window as the device window opens it (modal): Enter in the
// number field takes the value and neither closes nor confirms anything; Esc asks, with "Nein" as
// the default and the question 500 pixels wide; Enter on the question then leaves the device
// simulating, Esc on it stays.
TEST_F(SimulationWindow, EnterTakesTheValueAndEscAsksWithNoAsTheDefault)
{
  AddDevice();
  QWidget opener;
  opener.resize(600, 400);
  opener.show();
  parmix::TDialogForm question(&opener);
  bool seen = false;
  ASSERT_TRUE(parmix::test::WhileModal<TSimulationForm>([&] { parmix::ShowSimulation(state, parmix::DeviceKind::Universal, &opener); },
                                                        [&](TSimulationForm& f) {
    ASSERT_TRUE(RunUntil([&] { return f.State().DeviceMode.has_value(); }, 3000));
    parmix::test::Click(f.SpeedButtonOUTmA);
    ASSERT_TRUE(RunUntil([&] { return !state.Session.Busy() && !f.SimTimerActive(); }, 3000));
    parmix::test::TypeInto(f.FloatSpinEdit1, QStringLiteral("12"));
    parmix::test::Key(&f, Qt::Key_Return);
    parmix::test::Key(&f, Qt::Key_Enter); // a second Enter: still nothing but the value
    ASSERT_TRUE(RunUntil([&] { return !state.Session.Busy() && !f.SimTimerActive(); }, 3000));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(answers.Questions.isEmpty());
    EXPECT_FLOAT_EQ(Device().registers().single(kSimulatedOutput), 50.0F); // 12 mA of 4 ... 20 mA
    EXPECT_EQ(DeviceMode(), 1);

    answers.QuestionAnswers << parmix::kAnswerCancel;
    parmix::test::Key(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(answers.QuestionStyles.size(), 1);
    EXPECT_EQ(answers.QuestionStyles.front().DefaultAnswer, parmix::kAnswerNo);
    EXPECT_EQ(answers.QuestionStyles.front().Width, 500);

    // the program's own question dialog
    parmix::SetPromptAnswerer(nullptr);
    parmix::InstallDialogForm(&question);
    seen = parmix::test::WhileModal<parmix::TDialogForm>([&] { parmix::test::Key(&f, Qt::Key_Escape); }, [&](parmix::TDialogForm& d) {
      EXPECT_TRUE(d.ButtonNo->isDefault());
      EXPECT_FALSE(d.ButtonYes->isDefault());
      EXPECT_EQ(d.width(), 500);
      parmix::test::Key(&d, Qt::Key_Escape); // Esc on the question: stays
    });
    EXPECT_TRUE(f.isVisible());
    seen = seen && parmix::test::WhileModal<parmix::TDialogForm>([&] { parmix::test::Key(&f, Qt::Key_Escape); },
                                                                [&](parmix::TDialogForm& d) { parmix::test::Key(&d, Qt::Key_Return); });
    parmix::SetQuestionDialog({});
    parmix::SetPromptAnswerer(&answers);
    EXPECT_TRUE(RunUntil([&] { return !f.isVisible(); }, TSimulationForm::kCloseBoundMs + 100));
  }));
  EXPECT_TRUE(seen);
  EXPECT_EQ(DeviceMode(), 1); // "Nein": the device keeps simulating
  EXPECT_TRUE(state.DeviceSimulating);
  EXPECT_TRUE(answers.Messages.isEmpty());
}

// The window's inside reopens exactly where it was closed, however often, and a position off the
// screen (a screen since removed) brings it back onto the screen; it fits a small screen.
TEST_F(SimulationWindow, ReopensWhereItWasAndOnTheScreen)
{
  AddDevice();
  Open();
  ExpectFitsSmallScreen(*form);
  PlaceWindow(*form, QPoint(140, 160));
  const QPoint inside = ClientTopLeft(*form);
  form->ButtonCloseClick();
  ASSERT_TRUE(Closed());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Open();
    EXPECT_EQ(ClientTopLeft(*form), inside);
    form->ButtonCloseClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(parmix::ReadSimX(), std::optional<int>(inside.x()));
    EXPECT_EQ(parmix::ReadSimY(), std::optional<int>(inside.y()));
  }
  parmix::WriteSimX(5000);
  parmix::WriteSimY(-300);
  Open();
  const QRect screen = form->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(form->frameGeometry())) << form->x() << "," << form->y();
  EXPECT_TRUE(screen.contains(form->geometry()));
}

} // namespace
