// The diagnosis window on the emulated transmitter: identity check, values, lamps and panel,
// the no-answer state and its recovery, the closing bound, the trend and the CSV export.
#include "LiveWindowFixture.h"

#include "DiagnosisTrend.h"
#include "TFormDiag.h"
#include "live/DiagnosisView.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using parmix::DiagnosisPanel;
using parmix::TFormDiag;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

// Every request from now on is lost on the line.
std::vector<Fault> DeviceSilent() { return {Fault::random(FaultKind::Silent, 1.0)}; }

class DiagnosisWindow : public LiveWindowFixture {
protected:
  void Open(parmix::DeviceKind kind = parmix::DeviceKind::Universal)
  {
    form.SetDeviceKind(kind);
    form.show();
  }
  bool Polled() { return RunUntil([this] { return !form.Samples().empty(); }, 3000); }
  QColor PanelColour() const { return form.Panel1->palette().color(QPalette::Window); }

  TFormDiag form{state};
};

TEST_F(DiagnosisWindow, RefusesADeviceOfAnotherKindAndCloses)
{
  auto options = DefaultOptions();
  options.kind = parmix::DeviceKind::Pt;
  AddDevice(options);
  Open(parmix::DeviceKind::Universal);
  ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 4000));
  EXPECT_EQ(answers.Messages, QStringList{QStringLiteral("Diagnose unzulässig")});
  EXPECT_TRUE(form.Samples().empty());
}

TEST_F(DiagnosisWindow, SaysNoCommunicationAndClosesWhenNoDeviceAnswers)
{
  AddDevice();
  Device().setFaults(DeviceSilent());
  Open();
  ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  EXPECT_EQ(answers.Messages, QStringList{QStringLiteral("keine Kommunikation")});
}

struct ShownCase {
  const char* name;
  std::uint16_t status;
  float measured;
  float percent;
  int tempUnit;
  int sensorCode; // -1: the device's own (Pt 100)
  const char* measuredText;
  const char* outputText;
  DiagnosisPanel panel;
  parmix::DiagnosisLamps lamps;
};

// The device's values as the window shows them; the device is still (no drift) and its error mode
// is 4, so the error level of 4 ... 20 mA is 22 mA.
TEST_F(DiagnosisWindow, ShowsValuesOutputLampsAndPanelOfTheStatusWord)
{
  const ShownCase cases[] = {
      {"all well", 0x0000, 100.0F, 50.0F, 0, -1, "100.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Good, {}},
      {"output in error state", 0x4000, 25.0F, 50.0F, 0, -1, "25.0 °C", "22.00 mA (FEHLER)", DiagnosisPanel::Fault, {}},
      {"°F", 0x0000, 100.0F, 0.0F, 1, -1, "212.0 °F", "4.00 mA ( 0.0 %)", DiagnosisPanel::Good, {}},
      {"potentiometer never in °F", 0x0000, 50.0F, 100.0F, 1, 8, "50.0 %", "20.00 mA (100.0 %)", DiagnosisPanel::Good, {}},
      {"resistance", 0x0000, 1234.5F, 25.0F, 0, 5, "1234.5 Ohm", "8.00 mA (25.0 %)", DiagnosisPanel::Good, {}},
      {"out of range", 0x8000, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.RangeOut = true}},
      {"sensor break", 0x0004, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.SensorBreak = true}},
      {"range fault", 0x1000, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.ParaRange = true}},
      {"input fault", 0x0080, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.ParaInput = true}},
      {"device fault", 0x0840, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.DeviceError = true}},
  };
  auto options = DefaultOptions();
  options.live = false;
  AddDevice(options);
  SetLowByte(5207, 4);
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.TempUnit = c.tempUnit;
    if (c.sensorCode >= 0)
      SetLowByte(5100, static_cast<std::uint8_t>(c.sensorCode));
    SetSingle(0, c.measured);
    SetSingle(12, c.percent);
    Device().registers().set(17, c.status);
    Open();
    ASSERT_TRUE(Polled());
    EXPECT_EQ(form.mwTemp->text(), QString::fromUtf8(c.measuredText));
    EXPECT_EQ(form.mwOut->text(), QString::fromUtf8(c.outputText));
    EXPECT_EQ(PanelColour(), c.panel == DiagnosisPanel::Good ? QColor(174, 242, 187) : QColor(242, 174, 174));
    auto lit = [](const QLabel* lamp) { return TFormDiag::LampName(lamp) == QLatin1String("IDB_LED_RT"); };
    EXPECT_EQ(lit(form.LEDrangeout), c.lamps.RangeOut);
    EXPECT_EQ(lit(form.LEDsensorbruch), c.lamps.SensorBreak);
    EXPECT_EQ(lit(form.LEDparaRange), c.lamps.ParaRange);
    EXPECT_EQ(lit(form.LEDparaInput), c.lamps.ParaInput);
    EXPECT_EQ(lit(form.LEDdeviceError), c.lamps.DeviceError);
    EXPECT_EQ(form.Label4->text(), QStringLiteral("Firmware:  02.1.0"));
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
    if (c.sensorCode >= 0)
      SetLowByte(5100, 0);
  }
  EXPECT_TRUE(answers.Messages.isEmpty());
}

TEST_F(DiagnosisWindow, ColdJunctionRowOnlyInSelvikMode)
{
  AddDevice();
  for (const bool selvik : {false, true}) {
    state.SelvikMode = selvik;
    Open();
    ASSERT_TRUE(Polled());
    EXPECT_EQ(form.Label2->isVisible(), selvik);
    EXPECT_EQ(form.mwVergl->isVisible(), selvik);
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  }
}

// The device stops answering while polled: "-", a red panel and a line that says so, the window
// stays usable; when the device answers again the values come back.
TEST_F(DiagnosisWindow, ShowsNoAnswerAndRecoversWhenTheDeviceAnswersAgain)
{
  AddDevice();
  Open();
  ASSERT_TRUE(Polled());
  Device().setFaults(DeviceSilent());
  ASSERT_TRUE(RunUntil([this] { return form.State().NoAnswer; }, 3000));
  EXPECT_EQ(form.mwTemp->text(), QStringLiteral("-"));
  EXPECT_EQ(form.mwOut->text(), QStringLiteral("-"));
  EXPECT_EQ(PanelColour(), QColor(242, 174, 174));
  EXPECT_TRUE(form.LabelNoAnswer->isVisibleTo(&form));
  EXPECT_EQ(TFormDiag::LampName(form.LEDrangeout), QStringLiteral("IDB_LED_OFF"));
  Run(8000);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Button1->isEnabled());

  const std::size_t before = form.Samples().size();
  Device().setFaults({});
  ASSERT_TRUE(RunUntil([&] { return form.Samples().size() > before; }, 6000));
  EXPECT_FALSE(form.State().NoAnswer);
  EXPECT_TRUE(form.mwTemp->text().endsWith(QStringLiteral(" °C")));
  EXPECT_FALSE(form.LabelNoAnswer->isVisibleTo(&form));
  EXPECT_TRUE(answers.Messages.isEmpty());
}

// Closing while a request waits for its answer: polling stops at once, the window closes when the
// master has given up on the request, and not before.
TEST_F(DiagnosisWindow, ClosingEndsWhenTheMasterGivesUpOnTheRequestInFlight)
{
  AddDevice();
  Open();
  ASSERT_TRUE(Polled());
  ASSERT_TRUE(RunUntil([this] { return form.DiagTimerActive() && state.Session.Busy() == false; }, 2000));
  Device().setFaults(DeviceSilent());
  ASSERT_TRUE(RunUntil([this] { return state.Session.Busy(); }, 1000));
  const std::int64_t asked = clock.nowUs();
  form.Button1Click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.ClosePending());
  EXPECT_FALSE(form.DiagTimerActive());
  ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, TFormDiag::kCloseBoundMs + 100));
  EXPECT_LE(clock.nowUs() - asked, std::int64_t{TFormDiag::kCloseBoundMs} * 1000);
  EXPECT_FALSE(state.Session.Busy());
}

// The adapter is unplugged while polling: the link reports it once (in the user's language, through
// the program's error display) and the window closes instead of asking a missing port again.
TEST_F(DiagnosisWindow, PortLossIsReportedOnceAndCloses)
{
  AddDevice();
  int portErrors = 0;
  QObject::connect(&state.Link, &parmix::ModbusLink::portError, [&portErrors] { ++portErrors; });
  Open();
  ASSERT_TRUE(Polled());
  Device().setPresent(false);
  ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 3000));
  Run(5000);
  EXPECT_EQ(portErrors, 1);
  EXPECT_TRUE(answers.Messages.isEmpty());
}

TEST_F(DiagnosisWindow, TrendGrowsWithThePollsAndExportsThemAsCsv)
{
  AddDevice();
  Open();
  ASSERT_TRUE(RunUntil([this] { return form.Samples().size() >= 6; }, 10000));
  EXPECT_EQ(form.Trend()->PointCount(), static_cast<int>(form.Samples().size()));
  EXPECT_TRUE(form.ButtonExport->isEnabled());

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("loop.csv"));
  answers.FileAnswers << path;
  form.ButtonExportClick();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), static_cast<int>(form.Samples().size()) + 1);
  EXPECT_EQ(lines.front(), QStringLiteral("time_s,value,unit,output,output_unit,status"));
  EXPECT_TRUE(lines.back().contains(QStringLiteral(",°C,"))) << lines.back().toStdString();

  // A file that cannot be written: a message that names it, and the samples stay.
  const QString bad = folder.filePath(QStringLiteral("missing/loop.csv"));
  answers.FileAnswers << bad;
  form.ButtonExportClick();
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages.front().contains(bad));
  EXPECT_FALSE(form.Samples().empty());
}

// The chart shows the last minutes; the export keeps everything since the window opened.
TEST_F(DiagnosisWindow, TrendScrollsWhileTheExportKeepsEverySample)
{
  AddDevice();
  Open();
  const auto spanMs = static_cast<int>(parmix::DiagnosisTrend::kSpanSeconds * 1000.0);
  ASSERT_TRUE(RunUntil([this] { return !form.Samples().empty() && form.Samples().back().Seconds > parmix::DiagnosisTrend::kSpanSeconds + 30.0; },
                       spanMs + 40000));
  EXPECT_LT(form.Trend()->PointCount(), static_cast<int>(form.Samples().size()));
  EXPECT_GE(form.Trend()->PointCount(), static_cast<int>(parmix::DiagnosisTrend::kSpanSeconds * 2.0) - 2);
}

TEST_F(DiagnosisWindow, ScreenshotsInEachLanguage)
{
  auto options = DefaultOptions();
  options.conditions = {parmix::emulator::LiveCondition::SensorBreak};
  AddDevice(options);
  state.SelvikMode = true;
  for (const char* language : {"de", "en", "fr"}) {
    SetLanguage(language);
    Open();
    ASSERT_TRUE(RunUntil([this] { return form.Samples().size() >= 30; }, 30000));
    Grab(form, QStringLiteral("diagnosis"), QString::fromLatin1(language));
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  }
}

} // namespace
