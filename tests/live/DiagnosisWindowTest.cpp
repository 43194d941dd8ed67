// The diagnosis window on the emulated transmitter: identity check, values, lamps and panel,
// the no-answer state and its recovery, the states of the device shown in both diagnosis windows,
// the closing bound, the trend and the CSV export, and the window on low screens.
#include "LiveWindowFixture.h"

#include "ClippedTexts.h"
#include "Mnemonics.h"
#include "UserInput.h"

#include "ModalWindow.h"
#include "DiagnosisTrend.h"
#include "TFormDiag.h"
#include "TFormFaultDiag.h"
#include "Helpers.h"
#include "device/TransmitterRegisters.h"
#include "live/DiagnosisView.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using parmix::test::ClippedTexts;
using parmix::test::Click;
using parmix::DiagnosisPanel;
using parmix::TFormDiag;
using parmix::kFaultStatusWord;
using parmix::kMeasuredValue;
using parmix::kOutputPercent;
using parmix::kPcSettings;
using parmix::kSimulationMode;
using parmix::kStatusWord;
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
      {"sensor break: no value", 0x0004, 1.0F, 50.0F, 0, -1, "-", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.SensorBreak = true}},
      {"range fault", 0x1000, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.ParaRange = true}},
      {"input fault", 0x0080, 1.0F, 50.0F, 0, -1, " 1.0 °C", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.ParaInput = true}},
      {"device fault: no value", 0x0840, 1.0F, 50.0F, 0, -1, "-", "12.00 mA (50.0 %)", DiagnosisPanel::Fault, {.DeviceError = true}},
  };
  auto options = DefaultOptions();
  options.live = false;
  AddDevice(options);
  SetLowByte(kPcSettings.errorMode, 4);
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.TempUnit = c.tempUnit;
    if (c.sensorCode >= 0)
      SetLowByte(kPcSettings.sensor, static_cast<std::uint8_t>(c.sensorCode));
    SetSingle(kMeasuredValue, c.measured);
    SetSingle(kOutputPercent, c.percent);
    Device().registers().set(kStatusWord, c.status);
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
      SetLowByte(kPcSettings.sensor, 0);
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

// The device stops answering while polled: "-", a red panel and a banner that says so, the window
// stays usable; when the device answers again the values come back.
TEST_F(DiagnosisWindow, ShowsNoAnswerAndRecoversWhenTheDeviceAnswersAgain)
{
  AddDevice();
  Open();
  ASSERT_TRUE(Polled());
  Device().setFaults(DeviceSilent());
  ASSERT_TRUE(RunUntil([this] { return form.State().Failure == parmix::DiagnosisFailure::NoAnswer; }, 3000));
  EXPECT_EQ(form.mwTemp->text(), QStringLiteral("-"));
  EXPECT_EQ(form.mwOut->text(), QStringLiteral("-"));
  EXPECT_EQ(PanelColour(), QColor(242, 174, 174));
  EXPECT_TRUE(form.LabelBanner->isVisibleTo(&form));
  EXPECT_EQ(TFormDiag::LampName(form.LEDrangeout), QStringLiteral("IDB_LED_UNKNOWN"));
  Run(8000);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Button1->isEnabled());

  const std::size_t before = form.Samples().size();
  Device().setFaults({});
  ASSERT_TRUE(RunUntil([&] { return form.Samples().size() > before; }, 6000));
  EXPECT_EQ(form.State().Failure, parmix::DiagnosisFailure::None);
  EXPECT_TRUE(form.mwTemp->text().endsWith(QStringLiteral(" °C")));
  EXPECT_FALSE(form.LabelBanner->isVisibleTo(&form));
  EXPECT_TRUE(answers.Messages.isEmpty());
  // The missing polls are a gap in the chart, not a line across it.
  EXPECT_EQ(form.Trend()->ValueLineCount(), 2);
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

  // The export through its button and the save dialog, in the dialect of the window's language: a
  // byte-order mark, the header, one row per sample with its date and time beside the seconds.
  QTemporaryDir folder;
  const struct {
    const char* language;
    const char* header;
    const char* row; // pattern of a sample's row
  } cases[] = {
      {"en", "date_time,time_s,value,unit,output,output_unit,status",
       R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d,\d+\.\d{3},-?\d+\.\d{3},°C,\d+\.\d{3},mA,0x[0-9A-F]{4})"},
      {"de", "date_time;time_s;value;unit;output;output_unit;status",
       R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d;\d+,\d{3};-?\d+,\d{3};°C;\d+,\d{3};mA;0x[0-9A-F]{4})"},
      {"fr", "date_time;time_s;value;unit;output;output_unit;status",
       R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d;\d+,\d{3};-?\d+,\d{3};°C;\d+,\d{3};mA;0x[0-9A-F]{4})"},
  };
  for (const auto& c : cases) {
    state.Language = QString::fromLatin1(c.language);
    const QString path = folder.filePath(QStringLiteral("loop-%1.csv").arg(state.Language));
    const std::size_t samples = form.Samples().size();
    answers.FileAnswers << path;
    Click(form.ButtonExport);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.language;
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << c.language;
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), static_cast<int>(samples) + 1) << c.language;
    EXPECT_EQ(lines.front(), QString::fromLatin1(c.header));
    const QRegularExpression row(QRegularExpression::anchoredPattern(QString::fromUtf8(c.row)));
    for (qsizetype i = 1; i < lines.size(); ++i)
      EXPECT_TRUE(row.match(lines[i]).hasMatch()) << c.language << ": " << lines[i].toStdString();
    // The seconds of the file are those of the samples, in order.
    const QString first = lines[1].section(QLatin1Char(c.language == std::string("en") ? ',' : ';'), 1, 1);
    EXPECT_EQ(first.toStdString(), parmix::FixedText(form.Samples().front().Seconds, 3, c.language == std::string("en") ? '.' : ','));
  }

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

// What a person checks on each screenshot: every text whole (the long port path too), the panel
// colour and the banner of the state, the trend below.
TEST_F(DiagnosisWindow, ScreenshotsInEachLanguage)
{
  auto options = DefaultOptions();
  options.conditions = {parmix::emulator::LiveCondition::SensorBreak};
  AddDevice(options);
  state.SelvikMode = true;
  for (const char* language : {"de", "en", "fr"}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    Open();
    EXPECT_EQ(form.mwTemp->text().front(), QLatin1Char('(')); // the port until the first values
    ASSERT_TRUE(RunUntil([this] { return form.Samples().size() >= 30; }, 30000));
    Grab(form, QStringLiteral("diagnosis"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(form), QStringList{});
    EXPECT_EQ(parmix::test::MnemonicFaults(form), QStringList{}) << language;
    EXPECT_EQ(PanelColour(), QColor(242, 174, 174));
    EXPECT_EQ(form.mwTemp->text(), QStringLiteral("-")); // a broken sensor measures nothing
    EXPECT_TRUE(form.LabelBanner->isVisibleTo(&form));
    EXPECT_TRUE(form.Trend()->isVisibleTo(&form));
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  }
}

// A Linux port path in the 32-point caption of the opening: whole, or elided in the middle.
TEST_F(DiagnosisWindow, ThePortCaptionShowsTheWholeName)
{
  for (const char* port : {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"}) {
    SCOPED_TRACE(port);
    state.SetPortName(QString::fromLatin1(port));
    form.show();
    const QString shown = form.mwTemp->text();
    EXPECT_EQ(ClippedTexts(form), QStringList{});
    EXPECT_TRUE(shown.startsWith(QStringLiteral("(/dev/")));
    EXPECT_TRUE(shown.endsWith(QString::fromLatin1(port).right(4) + QLatin1Char(')'))) << shown.toStdString();
    form.hide();
  }
}

// 1280 x 800 at 100 % and at 200 % (640 x 400 logical): both diagnosis windows fit with their
// frame; at 200 % the trend folds away and Export stays reachable.
TEST_F(DiagnosisWindow, FitsA1280x800ScreenAt100And200Percent)
{
  AddRelayDevice();
  struct Case {
    int scale;
    bool trend;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.scale);
    const QRect available(0, 0, 1280 / c.scale, 800 / c.scale);
    form.FitTo(available);
    EXPECT_EQ(form.TrendShown(), c.trend);
    EXPECT_EQ(form.ButtonTrend->isEnabled(), c.trend);
    EXPECT_LE(form.height() + TFormDiag::kFrameAllowance, available.height());
    EXPECT_LE(form.width() + TFormDiag::kFrameAllowance, available.width());
    EXPECT_TRUE(form.rect().contains(form.ButtonExport->geometry()));
    EXPECT_TRUE(form.rect().contains(form.Button1->geometry()));
    parmix::TFormFaultDiag fault(state);
    EXPECT_LE(fault.height() + TFormDiag::kFrameAllowance, available.height());
    EXPECT_LE(fault.width() + TFormDiag::kFrameAllowance, available.width());
    for (const QWidget* child : fault.findChildren<QWidget*>()) {
      if (child->parentWidget() == &fault) {
        EXPECT_TRUE(fault.rect().contains(child->geometry())) << child->objectName().toStdString();
      }
    }
  }
  // On a large screen the person folds the trend away and back.
  form.FitTo(QRect(0, 0, 1280, 800));
  form.show();
  Click(form.ButtonTrend);
  EXPECT_FALSE(form.TrendShown());
  EXPECT_EQ(form.height(), TFormDiag::kDesignHeight);
  Click(form.ButtonTrend);
  EXPECT_TRUE(form.TrendShown());
  EXPECT_EQ(form.height(), TFormDiag::kDesignHeight + TFormDiag::kTrendHeight);
}

// One line of the device's states, as both diagnosis windows show it. The device is still; the
// states follow each other in one opening of each window, as a technician would see them.
enum class Line { Answering, Silent };

struct StateRow {
  const char* name;
  Line line;
  int silentMs;              // how long the line stays silent before the window is looked at
  std::uint16_t diagStatus;  // the transmitter's status word
  std::uint16_t faultStatus; // the relay device's status word
  std::uint16_t simulation;  // the simulation mode
  const char* diagValue;
  const char* faultValue;
  QColor panel;
  const char* banner; // nullptr: none
  const char* diagLit;
  const char* faultLit;
  bool lampsKnown;
};

const QColor kGreen(174, 242, 187);
const QColor kRed(242, 174, 174);
const QColor kAmber(250, 224, 140);

const StateRow kStates[] = {
    {"answering", Line::Answering, 0, 0x0000, 0x0000, 0, "-10.0 °C", "-10.00 mA", kGreen, nullptr, nullptr, nullptr, true},
    // The first poll without answer shows at the next tick, long before the master gives up.
    {"silent for one poll", Line::Silent, 1000, 0x0000, 0x0000, 0, "-", "-", kRed, "Das Gerät antwortet nicht.", nullptr, nullptr, false},
    {"silent past the give-up", Line::Silent, 8000, 0x0000, 0x0000, 0, "-", "-", kRed, "Das Gerät antwortet nicht.", nullptr, nullptr, false},
    {"answering again", Line::Answering, 0, 0x0000, 0x0000, 0, "-10.0 °C", "-10.00 mA", kGreen, nullptr, nullptr, nullptr, true},
    {"sensor break", Line::Answering, 0, 0x4002, 0x0010, 0, "-", "-", kRed, "Messwert ungültig", "LEDsensorbruch", "LED_Primary", true},
    {"device fault", Line::Answering, 0, 0x4800, 0x8000, 0, "-", "-", kRed, "Messwert ungültig", "LEDdeviceError", "LED_ErrDevice", true},
    {"simulating", Line::Answering, 0, 0x0000, 0x0000, 2, "-10.0 °C", "-10.00 mA", kAmber, "Simulation aktiv", nullptr, nullptr, true},
};

// What the test reads of either window.
struct Shown {
  QDialog* window;
  QLabel* value;
  QFrame* panel;
  QLabel* banner;
  QPushButton* close;
  std::vector<QLabel*> lamps;
};

Shown ShownOf(TFormDiag& w)
{
  return {&w, w.mwTemp, w.Panel1, w.LabelBanner, w.Button1, {w.LEDrangeout, w.LEDsensorbruch, w.LEDparaRange, w.LEDparaInput, w.LEDdeviceError}};
}

Shown ShownOf(parmix::TFormFaultDiag& w)
{
  return {&w,         w.mwPrimary,   w.Panel1,       w.LabelBanner,     w.Button1,
          {w.LED_GWmax, w.LED_GWmin, w.LED_Primary, w.LED_Secondary, w.LED_ErrRange, w.LED_ErrExtRange, w.LED_ErrNE43,
           w.LED_ErrConf, w.LED_ErrDevice, w.LED_relais, w.LED_fault}};
}

class DiagnosisStates : public LiveWindowFixture {
protected:
  // Walks the states in one opening of the window; each is checked as a person sees it.
  void Walk(Shown shown, bool diagnosis)
  {
    ASSERT_TRUE(RunUntil([&] { return shown.value->text() != QStringLiteral("-") && !shown.value->text().startsWith(QLatin1Char('(')); }, 3000));
    for (const StateRow& row : kStates) {
      SCOPED_TRACE(row.name);
      Device().registers().set(kStatusWord, row.diagStatus);
      Device().registers().set(kFaultStatusWord, row.faultStatus);
      Device().registers().set(kSimulationMode, row.simulation);
      if (row.line == Line::Silent) {
        Device().setFaults(DeviceSilent());
        Run(row.silentMs);
      } else {
        Device().setFaults({});
        ASSERT_TRUE(RunUntil([&] { return !shown.banner->isVisible() || shown.banner->text() != QStringLiteral("Das Gerät antwortet nicht."); }, 8000));
        Run(1100); // two more polls: the device's new state is read
      }
      EXPECT_EQ(shown.value->text(), QString::fromUtf8(diagnosis ? row.diagValue : row.faultValue));
      EXPECT_EQ(shown.panel->palette().color(QPalette::Window), row.panel);
      EXPECT_EQ(shown.banner->isVisible(), row.banner != nullptr);
      if (row.banner != nullptr) {
        EXPECT_EQ(shown.banner->text(), QString::fromUtf8(row.banner));
      }
      const char* lit = diagnosis ? row.diagLit : row.faultLit;
      for (const QLabel* lamp : shown.lamps) {
        const QString picture = lamp->property("picture").toString();
        if (!row.lampsKnown)
          EXPECT_EQ(picture, QStringLiteral("IDB_LED_UNKNOWN")) << lamp->objectName().toStdString();
        else if (lit != nullptr && lamp->objectName() == QLatin1String(lit))
          EXPECT_EQ(picture, QStringLiteral("IDB_LED_RT")) << lamp->objectName().toStdString();
        else
          EXPECT_EQ(picture, QStringLiteral("IDB_LED_OFF")) << lamp->objectName().toStdString();
      }
      EXPECT_TRUE(shown.close->isEnabled());
      EXPECT_TRUE(shown.window->isVisible());
      EXPECT_EQ(ClippedTexts(*shown.window), QStringList{});
      const QString picture = QString::fromLatin1(diagnosis ? "diagnosis-" : "faultdiagnosis-") + QString::fromLatin1(row.name);
      Grab(*shown.window, QString(picture).replace(QLatin1Char(' '), QLatin1Char('-')), QStringLiteral("de"));
    }
    EXPECT_TRUE(state.DeviceSimulating); // the device said so; the other windows follow
    Click(shown.close);
    EXPECT_TRUE(RunUntil([&] { return !shown.window->isVisible(); }, 5000));
    EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join(QLatin1Char('|')).toStdString();
  }

  QWidget parent;
};

TEST_F(DiagnosisStates, InTheDiagnosisWindow)
{
  AddRelayDevice();
  Device().registers().setSingle(kOutputPercent, 50.0F);
  parent.show();
  const bool seen = parmix::test::WhileModal<TFormDiag>([&] { parmix::ShowDiagnosis(state, parmix::DeviceKind::Universal, &parent); },
                                                        [&](TFormDiag& w) {
                                                          Walk(ShownOf(w), true);
                                                          EXPECT_TRUE(w.ButtonExport->isEnabled());
                                                        });
  EXPECT_TRUE(seen);
}

TEST_F(DiagnosisStates, InTheFaultDiagnosisWindow)
{
  AddRelayDevice();
  parent.show();
  parmix::TFormFaultDiag form(state, &parent);
  const bool seen = parmix::test::WhileModal<parmix::TFormFaultDiag>([&] { form.exec(); }, [&](parmix::TFormFaultDiag& w) {
    Walk(ShownOf(w), false);
    EXPECT_FALSE(w.ButtonQuittung->isVisible());
  });
  EXPECT_TRUE(seen);
}

} // namespace
