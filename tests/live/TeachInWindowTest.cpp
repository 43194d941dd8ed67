// The teach-in window on the emulated transmitter: admission, drag pointers, manual end points,
// the span rule, and the saved end points as the record's measuring range.
#include "LiveWindowFixture.h"

#include "ClippedTexts.h"
#include "Mnemonics.h"

#include "TTeachInForm.h"
#include "WindowPlacement.h"
#include "device/TransmitterRegisters.h"

#include "ModalWindow.h"
#include "UserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include <functional>
#include <memory>

using parmix::test::ClippedTexts;
using parmix::TeachInLive;
using parmix::TTeachInForm;
using parmix::kDipSettings;
using parmix::kPcSettings;
using parmix::kSimulationMode;
using parmix::kTeachInCommand;
using parmix::kTeachInFirstEnd;
using parmix::kTeachInSecondEnd;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;
using parmix::emulator::LiveCondition;

namespace {

class TeachInWindow : public LiveWindowFixture {
protected:
  // A potentiometer, 0 ... 100 %, on the PC settings.
  void AddPotentiometer(parmix::emulator::EmulatorOptions options = DefaultOptions())
  {
    AddDevice(std::move(options));
    SetLowByte(kPcSettings.sensor, 8);
  }
  TTeachInForm& Open()
  {
    form = std::make_unique<TTeachInForm>(state);
    form->SetSensorName(QStringLiteral("Potentiometer"));
    form->show();
    return *form;
  }
  bool Started() { return RunUntil([this] { return form->State().EndPointsRead; }, 4000); }
  // The device answers no request from now on (or again).
  void Silent(bool silent) { Device().setFaults(silent ? std::vector<Fault>{Fault::random(FaultKind::Silent, 1.0)} : std::vector<Fault>{}); }
  bool Shows(TeachInLive live) { return parmix::LiveStateOf(form->State()) == live; }
  // Runs the clock for ms, noting whether the value ever stopped showing as live meanwhile.
  void Watch(int ms)
  {
    RunUntil([this] {
      leftLive = leftLive || !Shows(TeachInLive::Live);
      return false;
    }, ms);
  }
  bool leftLive = false;
  bool Closed() { return RunUntil([this] { return !form->isVisible(); }, 4000); }

  std::unique_ptr<TTeachInForm> form;
};

struct RefusalCase {
  const char* name;
  bool pcMode;
  std::uint8_t sensorCode;
  parmix::DeviceKind kind;
  const char* message; // the start of the German text
};

// Refused before any command: the device is not left in teach-in.
TEST_F(TeachInWindow, RefusesWithoutSendingACommand)
{
  const RefusalCase cases[] = {
      {"on DIP switches", false, 8, parmix::DeviceKind::Universal, "Fehler:\nGerät ist nicht im PC-Mode"},
      {"sensor without teach-in", true, 1, parmix::DeviceKind::Universal, "Fehler:\nGerät ist nicht im PC-Mode"},
      {"another kind", true, 8, parmix::DeviceKind::Pt, "Die TeachIN-Funktion gibt es nicht"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto options = DefaultOptions();
    options.pcMode = c.pcMode;
    options.kind = c.kind;
    state.Link.master().ClosePort();
    AddDevice(options);
    SetLowByte(kPcSettings.sensor, c.sensorCode);
    SetLowByte(kDipSettings.sensor, c.sensorCode);
    answers.Messages.clear();
    Open();
    ASSERT_TRUE(Closed());
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_TRUE(answers.Messages.front().startsWith(QString::fromUtf8(c.message))) << answers.Messages.front().toStdString();
    EXPECT_FALSE(Device().registers().written(kTeachInCommand.first));
    EXPECT_EQ(form->result(), QDialog::Rejected);
  }
}

// The device's drag pointers follow the potentiometer through 12.5 ... 87.5 % of its travel;
// "Speichern" takes them as the measuring range, and closing ends teach-in.
TEST_F(TeachInWindow, DragPointersSavedAsTheMeasuringRange)
{
  AddPotentiometer();
  Open();
  ASSERT_TRUE(Started());
  EXPECT_EQ(Device().registers().value(kTeachInCommand), 1);
  ASSERT_TRUE(RunUntil([this] { return form->Panel1->text() == QStringLiteral("12.5") && form->Panel2->text() == QStringLiteral("87.5"); },
                       20000));
  EXPECT_FALSE(form->Panel3->text().isEmpty());
  EXPECT_TRUE(form->Button1->isEnabled());
  form->Button1->click();
  ASSERT_TRUE(Closed());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // the drag pointers as the device sampled them, shown as 12.5 ... 87.5
  EXPECT_NEAR(state.DevParams.MbAnfang, 12.5F, 0.05F);
  EXPECT_NEAR(state.DevParams.MbEnde, 87.5F, 0.05F);
  EXPECT_EQ(Device().registers().value(kTeachInCommand), 0);
  EXPECT_TRUE(answers.Messages.isEmpty());
}

struct SpanCase {
  const char* name;
  float first;
  float second;
  const char* minText;
  const char* maxText;
  bool saveEnabled;
};

TEST_F(TeachInWindow, SpanRuleAndOrderOfTheEndPoints)
{
  const SpanCase cases[] = {
      {"span 5.0", 20.0F, 25.0F, "20.0", "25.0", false},
      {"span 10.5", 20.0F, 30.5F, "20.0", "30.5", true},
      {"descending", 30.5F, 20.0F, "20.0", "30.5", true},
  };
  auto options = DefaultOptions();
  options.live = false; // the end points stay as set here
  AddPotentiometer(options);
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetSingle(kTeachInFirstEnd, c.first);
    SetSingle(kTeachInSecondEnd, c.second);
    Open();
    ASSERT_TRUE(Started());
    Run(800);
    EXPECT_EQ(form->Panel1->text(), QString::fromLatin1(c.minText));
    EXPECT_EQ(form->Panel2->text(), QString::fromLatin1(c.maxText));
    EXPECT_EQ(form->Button1->isEnabled(), c.saveEnabled);
    form->Button2->click();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Device().registers().value(kTeachInCommand), 0);
  }
}

TEST_F(TeachInWindow, ChangedEndPointShowsGreenForOnePoll)
{
  auto options = DefaultOptions();
  options.live = false;
  AddPotentiometer(options);
  SetSingle(kTeachInFirstEnd, 20.0F);
  SetSingle(kTeachInSecondEnd, 60.0F);
  Open();
  ASSERT_TRUE(Started());
  Run(1500);
  EXPECT_FALSE(TTeachInForm::PanelGreen(form->Panel1));
  SetSingle(kTeachInFirstEnd, 10.0F);
  ASSERT_TRUE(RunUntil([this] { return form->Panel1->text() == QStringLiteral("10.0"); }, 1500));
  EXPECT_TRUE(TTeachInForm::PanelGreen(form->Panel1));
  EXPECT_FALSE(TTeachInForm::PanelGreen(form->Panel2));
  Run(TTeachInForm::kPollMs + 100);
  EXPECT_FALSE(TTeachInForm::PanelGreen(form->Panel1));
}

TEST_F(TeachInWindow, ManualEndPointsWithSet)
{
  AddPotentiometer();
  Open();
  ASSERT_TRUE(Started());
  form->BitBtn1->click();
  Run(300);
  EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("SE&T"));
  EXPECT_EQ(form->Label4->text(), QStringLiteral("Mit SET abwechselnd die Endpunkte setzen"));
  EXPECT_EQ(Device().registers().value(kTeachInCommand), 3);
  form->BitBtn1->click();
  Run(300);
  EXPECT_EQ(Device().registers().value(kTeachInCommand), 3);
  EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("SE&T"));
}

TEST_F(TeachInWindow, ScreenshotsInEachLanguage)
{
  AddPotentiometer();
  for (const char* language : {"de", "en", "fr"}) {
    SetLanguage(language);
    Open();
    ASSERT_TRUE(Started());
    Run(3000);
    Grab(*form, QStringLiteral("teachin"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(*form), QStringList{});
    EXPECT_EQ(parmix::test::MnemonicFaults(*form), QStringList{}) << language;
    EXPECT_EQ(Background(*form->Panel3), QColor(255, 255, 225));
    form->BitBtn1->click();
    Run(300);
    Grab(*form, QStringLiteral("teachin-manual"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(*form), QStringList{});
    // the device gone silent: the panel names it in the fault colour
    Silent(true);
    ASSERT_TRUE(RunUntil([this] { return Shows(TeachInLive::NoAnswer); }, 4000));
    Grab(*form, QStringLiteral("teachin-noanswer"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(*form), QStringList{});
    EXPECT_EQ(Background(*form->Panel3), QColor(242, 174, 174));
    EXPECT_FALSE(form->Button1->isEnabled());
    Silent(false);
    form->Button2->click();
    ASSERT_TRUE(Closed());
  }
}

// What the window shows as the device's state changes, step by step on one window: the value, the
// panel's colour, and the controls that take the live value. A stale value is never shown as live.
TEST_F(TeachInWindow, ShowsTheLiveValueOnlyWhileTheDeviceAnswersAndVouchesForIt)
{
  const QColor info(255, 255, 225);
  const QColor fault(242, 174, 174);
  const QColor amber(250, 224, 140);
  struct Step {
    const char* name;
    std::function<void()> act;
    int withinMs; // the window shows it at the latest after this
    TeachInLive live;
    const char* text; // a number when empty
    QColor colour;
    bool controls;  // "Speichern" and SET
    bool endPoints; // the end-point panels current (not greyed)
    bool simulating; // AppState::DeviceSimulating
  };
  // One poll's request lost: the master's resend is answered, so nothing flickers.
  constexpr int giveUp = 3 * parmix::ModbusMaster::kResponseTimeoutMs;
  const Step steps[] = {
      {"answering", [] {}, 0, TeachInLive::Live, "", info, true, true, false},
      {"silent for one poll", [this] { leftLive = false; Silent(true); Watch(TTeachInForm::kPollMs); Silent(false); Watch(2 * giveUp); },
       0, TeachInLive::Live, "", info, true, true, false},
      {"silent past the give-up", [this] { Silent(true); }, giveUp + TTeachInForm::kPollMs, TeachInLive::NoAnswer, "Keine Antwort",
       fault, false, false, false},
      {"still silent after 12 s", [this] { Run(12000); }, 0, TeachInLive::NoAnswer, "Keine Antwort", fault, false, false, false},
      {"answering again", [this] { Silent(false); }, giveUp + TTeachInForm::kPollMs, TeachInLive::Live, "", info, true, true, false},
      {"sensor break", [this] { Device().live().setCondition(LiveCondition::SensorBreak, true); }, 2 * TTeachInForm::kPollMs,
       TeachInLive::Invalid, "Messwert ungültig", fault, false, true, false},
      {"device fault", [this] { Device().live().setCondition(LiveCondition::SensorBreak, false); Device().live().setCondition(LiveCondition::DeviceFault, true); },
       2 * TTeachInForm::kPollMs, TeachInLive::Invalid, "Messwert ungültig", fault, false, true, false},
      {"all well", [this] { Device().live().setCondition(LiveCondition::DeviceFault, false); }, 2 * TTeachInForm::kPollMs,
       TeachInLive::Live, "", info, true, true, false},
      {"simulating the output", [this] { Device().registers().set(kSimulationMode, 1); }, 2 * TTeachInForm::kPollMs, TeachInLive::Live, "",
       info, true, true, true},
      {"simulating the input", [this] { Device().registers().set(kSimulationMode, 2); }, 2 * TTeachInForm::kPollMs, TeachInLive::Simulated,
       "Wert simuliert", amber, false, true, true},
      {"commissioning sweep", [this] { Device().registers().set(kSimulationMode, 4); }, 2 * TTeachInForm::kPollMs, TeachInLive::Live, "",
       info, true, true, true},
      {"simulation ended", [this] { Device().registers().set(kSimulationMode, 0); }, 2 * TTeachInForm::kPollMs, TeachInLive::Live, "", info,
       true, true, false},
  };
  AddPotentiometer();
  Open();
  ASSERT_TRUE(Started());
  // drag pointers far enough apart for "Speichern"
  ASSERT_TRUE(RunUntil([this] { return form->State().MaxPoint - form->State().MinPoint > 20.0F; }, 10000));
  const QRegularExpression number(QStringLiteral("^ *-?\\d+\\.\\d$"));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    leftLive = false;
    step.act();
    // the window shows a poll once it has ended
    auto showsStep = [&] {
      const QString text = form->Panel3->text();
      return Shows(step.live) && state.DeviceSimulating == step.simulating && Background(*form->Panel3) == step.colour &&
             (*step.text ? text == QString::fromUtf8(step.text) : number.match(text).hasMatch());
    };
    EXPECT_TRUE(RunUntil(showsStep, step.withinMs + 1));
    EXPECT_FALSE(leftLive); // only "silent for one poll" watches: a lost request does not flicker
    if (*step.text) {
      EXPECT_EQ(form->Panel3->text(), QString::fromUtf8(step.text));
    } else {
      EXPECT_TRUE(number.match(form->Panel3->text()).hasMatch()) << form->Panel3->text().toStdString();
    }
    EXPECT_EQ(Background(*form->Panel3), step.colour);
    EXPECT_EQ(form->Button1->isEnabled(), step.controls);
    EXPECT_EQ(form->BitBtn1->isEnabled(), step.controls);
    EXPECT_EQ(form->Panel1->isEnabled(), step.endPoints);
    EXPECT_EQ(form->Panel2->isEnabled(), step.endPoints);
    EXPECT_EQ(state.DeviceSimulating, step.simulating);
    EXPECT_EQ(ClippedTexts(*form), QStringList{});
  }
  EXPECT_TRUE(answers.Messages.isEmpty()); // the states are shown, not reported in boxes
}

// Opened as the universal window opens it: 20 pixels right of and below its inside, on the screen
// even when that window sits at the screen's edge; the window fits a small screen.
TEST_F(TeachInWindow, OpensBesideItsOpenerAndOnTheScreen)
{
  AddPotentiometer();
  QWidget opener;
  opener.resize(600, 400);
  opener.show();
  const QRect screen = opener.screen()->availableGeometry();
  for (const QPoint at : {QPoint(100, 120), QPoint(screen.right() - 100, screen.bottom() - 50)}) {
    opener.move(at);
    QPoint inside;
    QRect placed;
    ASSERT_TRUE(parmix::test::WhileModal<TTeachInForm>([&] { parmix::ShowTeachIn(state, QStringLiteral("Potentiometer"), true, &opener); },
                                                       [&](TTeachInForm& f) {
                                                         inside = ClientTopLeft(opener);
                                                         placed = f.geometry();
                                                         ExpectFitsSmallScreen(f);
                                                         parmix::test::Key(&f, Qt::Key_Escape);
                                                         RunUntil([&] { return !f.isVisible(); }, 4000);
                                                       }));
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
    if (at == QPoint(100, 120)) {
      EXPECT_EQ(placed.topLeft(), inside + QPoint(20, 20));
    }
  }
}

} // namespace
