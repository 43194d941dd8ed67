// The simulation window on the emulated transmitter: the read-back on opening, input and output
// simulation with their value controls, the sweep, and closing with a simulation still active.
#include "LiveWindowFixture.h"

#include "TSimulationForm.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <memory>

using parmix::SimulationButton;
using parmix::TSimulationForm;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

constexpr std::uint16_t kMode = 1000;
constexpr std::uint16_t kInputValue = 1001;
constexpr std::uint16_t kOutputValue = 1003;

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
  std::uint8_t DeviceMode() { return static_cast<std::uint8_t>(Device().registers().value(kMode) & 0xFF); }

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
  EXPECT_FLOAT_EQ(Device().registers().single(kInputValue), 100.0F);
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
    SetLowByte(5100, c.sensorCode);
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
  EXPECT_FLOAT_EQ(Device().registers().single(kOutputValue), 50.0F);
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

  // Pressing OFF while the device stays silent: reported too.
  answers.Messages.clear();
  form->Button(SimulationButton::Off)->click();
  ASSERT_TRUE(RunUntil([this] { return !answers.Messages.isEmpty(); }, 8000));
  EXPECT_TRUE(form->SpeedButtonOUTmA->isChecked());
}

TEST_F(SimulationWindow, PortLossIsNeverTakenForASwitchOff)
{
  AddDevice();
  Open();
  Press(SimulationButton::OutputMilliampere);
  Device().setPresent(false);
  answers.QuestionAnswers << parmix::kAnswerYes;
  form->ButtonCloseClick();
  ASSERT_TRUE(RunUntil([this] { return !answers.Messages.isEmpty(); }, TSimulationForm::kCloseBoundMs + 100));
  EXPECT_TRUE(answers.Messages.front().contains(QStringLiteral("keine Kommunikation"))) << answers.Messages.front().toStdString();
  EXPECT_TRUE(form->isVisible());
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
  SetSingle(5102, 50.0F);
  SetSingle(5104, 50.0F);
  Open();
  Press(SimulationButton::InputCelsius);
  form->FloatSpinEdit1->setValue(50.0);
  EXPECT_EQ(form->TrackBar1->value(), 0);
}

TEST_F(SimulationWindow, AdjustableOutputSpansItsOwnRange)
{
  AddDevice();
  SetLowByte(5200, 8); // adjustable voltage 2 ... 8 V
  SetSingle(5201, 2.0F);
  SetSingle(5203, 8.0F);
  Open();
  EXPECT_TRUE(form->SpeedButtonOUTV->isVisibleTo(form.get()));
  Press(SimulationButton::OutputVolt);
  EXPECT_EQ(form->LabelAnf->text(), QStringLiteral(" 2.0 V"));
  EXPECT_EQ(form->LabelEnd->text(), QStringLiteral(" 8.0 V"));
  Type(5.0);
  EXPECT_FLOAT_EQ(Device().registers().single(kOutputValue), 50.0F);
  EXPECT_EQ(form->TrackBar1->value(), 50);
}

TEST_F(SimulationWindow, OpeningDuringTheSweepShowsItWithoutValueControls)
{
  AddDevice();
  Device().registers().set(kMode, 4);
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
  SetLowByte(5120, 8); // the DIP switches say potentiometer, the PC block still Pt 100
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
  EXPECT_FALSE(Device().registers().written(kMode));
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
    Press(SimulationButton::Off);
    form->ButtonCloseClick();
    ASSERT_TRUE(Closed());
  }
}

} // namespace
