// The teach-in window on the emulated transmitter: admission, drag pointers, manual end points,
// the span rule, and the saved end points as the record's measuring range.
#include "LiveWindowFixture.h"

#include "TTeachInForm.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using parmix::TTeachInForm;

namespace {

constexpr std::uint16_t kCommand = 1100;

class TeachInWindow : public LiveWindowFixture {
protected:
  // A potentiometer, 0 ... 100 %, on the PC settings.
  void AddPotentiometer(parmix::emulator::EmulatorOptions options = DefaultOptions())
  {
    AddDevice(std::move(options));
    SetLowByte(5100, 8);
  }
  TTeachInForm& Open()
  {
    form = std::make_unique<TTeachInForm>(state);
    form->SetSensorName(QStringLiteral("Potentiometer"));
    form->show();
    return *form;
  }
  bool Started() { return RunUntil([this] { return form->State().EndPointsRead; }, 4000); }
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
    SetLowByte(5100, c.sensorCode);
    SetLowByte(5120, c.sensorCode);
    answers.Messages.clear();
    Open();
    ASSERT_TRUE(Closed());
    ASSERT_EQ(answers.Messages.size(), 1);
    EXPECT_TRUE(answers.Messages.front().startsWith(QString::fromUtf8(c.message))) << answers.Messages.front().toStdString();
    EXPECT_FALSE(Device().registers().written(kCommand));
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
  EXPECT_EQ(Device().registers().value(kCommand), 1);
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
  EXPECT_EQ(Device().registers().value(kCommand), 0);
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
    SetSingle(6024, c.first);
    SetSingle(6026, c.second);
    Open();
    ASSERT_TRUE(Started());
    Run(800);
    EXPECT_EQ(form->Panel1->text(), QString::fromLatin1(c.minText));
    EXPECT_EQ(form->Panel2->text(), QString::fromLatin1(c.maxText));
    EXPECT_EQ(form->Button1->isEnabled(), c.saveEnabled);
    form->Button2->click();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(Device().registers().value(kCommand), 0);
  }
}

TEST_F(TeachInWindow, ChangedEndPointShowsGreenForOnePoll)
{
  auto options = DefaultOptions();
  options.live = false;
  AddPotentiometer(options);
  SetSingle(6024, 20.0F);
  SetSingle(6026, 60.0F);
  Open();
  ASSERT_TRUE(Started());
  Run(1500);
  EXPECT_FALSE(TTeachInForm::PanelGreen(form->Panel1));
  SetSingle(6024, 10.0F);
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
  EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("SET"));
  EXPECT_EQ(form->Label4->text(), QStringLiteral("Mit SET abwechselnd die Endpunkte setzen"));
  EXPECT_EQ(Device().registers().value(kCommand), 3);
  form->BitBtn1->click();
  Run(300);
  EXPECT_EQ(Device().registers().value(kCommand), 3);
  EXPECT_EQ(form->BitBtn1->text(), QStringLiteral("SET"));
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
    form->BitBtn1->click();
    Run(300);
    Grab(*form, QStringLiteral("teachin-manual"), QString::fromLatin1(language));
    form->Button2->click();
    ASSERT_TRUE(Closed());
  }
}

} // namespace
