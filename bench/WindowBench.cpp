// parmix_window_bench: the universal window's speed on the offscreen platform, printed as figures
// beside their goals (no assertions): opening the window with a loaded data set, a full redraw of its
// pictures, a sensor change with every list rebuilt, and the configuration protocol as PDF.
//
// The window runs as the program opens it (selection window, transfer window, link on a manual
// clock); messages and questions go to a RecordingAnswerer, so nothing waits for a user.
#include "AppState.h"
#include "CoreForm.h"
#include "DiagramPainter.h"
#include "DipPainter.h"
#include "FilePaths.h"
#include "PictureWidgets.h"
#include "PopupForm.h"
#include "TKV73000Form.h"
#include "TerminalPainter.h"
#include "RecordingAnswerer.h"

#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"
#include "kv73000/UniversalEditor.h"
#include "modbus/ManualClock.h"
#include "ProtocolContent.h"
#include "ProtocolPdf.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace parmix;

namespace {

constexpr int kRuns = 15;

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double Milliseconds(const std::function<void()>& work)
{
  QElapsedTimer timer;
  timer.start();
  work();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// First (cold) run and the median of the runs after it.
struct Figure {
  double First = 0.0;
  double Median = 0.0;
};

Figure Measure(int runs, const std::function<void()>& work)
{
  Figure f;
  f.First = Milliseconds(work);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i)
    times.push_back(Milliseconds(work));
  f.Median = Median(times);
  return f;
}

void Print(const char* what, const Figure& f, double goalMs)
{
  std::printf("%-62s median %8.3f ms (first %8.3f ms)   goal <= %5.0f ms  %s\n", what, f.Median, f.First, goalMs,
              f.Median <= goalMs ? "met" : "MISSED");
}

void PrintInfo(const char* what, const Figure& f)
{
  std::printf("%-62s median %8.3f ms (first %8.3f ms)   no goal\n", what, f.Median, f.First);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
  int Paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      ++Paints;
    return false;
  }
};

// A universal data set as a technician saves it: thermocouple K, -50 ... 150 °C, 4 ... 20 mA, a tag.
TDeviceParams LoadedRecord()
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.Sensor = 4;
  p.MbAnfang = -50.0F;
  p.MbEnde = 150.0F;
  p.Ausgang = 1;
  p.MessStelle.assign("TT-101");
  p.SerialNo = 4711;
  p.Firmware = 0x0213;
  return p;
}

// The editable characteristic with 21 points in mV: the protocol's second page.
TDeviceParams CharacteristicRecord()
{
  TDeviceParams p = LoadedRecord();
  p.Sensor = 30;
  p.KlSignal = 1;
  std::memcpy(p.KlText.data(), "Kessel 3", 8);
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = TKlPunkt{i * 10, 100.0F + static_cast<float>(i) * 3.85F};
  p.MbAnfang = 0;
  p.MbEnde = static_cast<float>((kKlPunkteCount - 1) * 10);
  return p;
}

class WindowBench {
public:
  WindowBench()
  {
    SetPromptAnswerer(&answers_);
    AppLocalizer();
    state_.Language = QStringLiteral("de");
    core_ = std::make_unique<TCoreForm>(state_);
    core_->MSpracheClick(0);
    popup_ = std::make_unique<TPopupForm>(core_.get());
    state_.Windows.PopupForm = popup_.get();
    dataSet_ = dir_.filePath(QStringLiteral("tt101.dat"));
    WriteDataSet(PathFromQString(dataSet_), LoadedRecord(), DeviceKind::Universal);
  }
  ~WindowBench()
  {
    form_.reset();
    state_.Windows.PopupForm = nullptr;
    popup_.reset();
    core_.reset();
    SetPromptAnswerer(nullptr);
  }
  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  // The selection window chose the data set; the window opens, reads it at its first tick, is shown
  // and painted.
  void OpenWithRecord()
  {
    form_.reset();
    paints_.Paints = 0;
    state_.FileName = dataSet_;
    state_.LoadPending = true;
    core_->SaveDialog1.FileName = dataSet_;
    form_ = std::make_unique<TKV73000Form>(*core_);
    form_->DiagrammImage->installEventFilter(&paints_);
    form_->DevTimerTimer();
    form_->show();
    QCoreApplication::processEvents();
    if (paints_.Paints == 0)
      form_->repaint();
  }

  bool RecordShown() const
  {
    return form_ && !state_.LoadPending && form_->EditMessStelle && form_->SensorComboBox->currentIndex() >= 0 &&
           answers_.Messages.isEmpty();
  }
  int Paints() const { return paints_.Paints; }
  TKV73000Form& Form() { return *form_; }

private:
  ManualClock clock_;
  AppState state_{&clock_};
  RecordingAnswerer answers_;
  PaintCounter paints_;
  std::unique_ptr<TCoreForm> core_;
  std::unique_ptr<TPopupForm> popup_;
  std::unique_ptr<TKV73000Form> form_;
  QTemporaryDir dir_;
  QString dataSet_;
};

// Diagram, device, wiring and both DIP blocks where the window shows them, onto an image of the
// window's size, from what the window's pictures hold.
void RedrawPictures(QImage& image, TKV73000Form& f)
{
  const QColor background = f.palette().color(QPalette::Window);
  image.fill(background);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto at = [&f](const QWidget* w) { return QRectF(w->mapTo(&f, QPoint(0, 0)), QSizeF(w->size())); };
  DrawDiagram(painter, at(f.DiagrammImage), f.DiagrammImage->Diagram(), background);
  DrawDevice(painter, at(f.Image1), false);
  DrawWiring(painter, at(f.ImageAnschaltung), f.ImageAnschaltung->PictureName());
  DrawDipBlock(painter, at(f.ImageDipS1), f.ImageDipS1->Block());
  DrawDipBlock(painter, at(f.ImageDipS2), f.ImageDipS2->Block());
}

// The offscreen platform says this on every shown window; nothing else is hidden.
void QuietSizeHints(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (message.contains(QStringLiteral("propagateSizeHints")))
    return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
  qInstallMessageHandler(QuietSizeHints);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QTemporaryDir config;
  if (!config.isValid())
    return 2;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

  std::printf("parmix_window_bench: the universal window on the \"%s\" platform, %d runs after a first one\n\n",
              qPrintable(QGuiApplication::platformName()), kRuns);

  // ---- Opening the window with a loaded data set ------------------------------------------------
  WindowBench bench;
  const Figure open = Measure(kRuns, [&] { bench.OpenWithRecord(); });
  if (!bench.RecordShown() || bench.Paints() == 0) {
    std::printf("the window did not show the data set\n");
    return 1;
  }
  Print("Open the window and show a loaded record", open, 50);
  TKV73000Form& form = bench.Form();

  // ---- The pictures -----------------------------------------------------------------------------
  QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
  Print("Full redraw of diagram, terminals and DIP blocks", Measure(kRuns * 10, [&] { RedrawPictures(image, form); }), 5);
  PrintInfo("  the whole window painted (QWidget::grab)", Measure(kRuns, [&] { (void)form.grab(); }));

  // ---- A sensor change --------------------------------------------------------------------------
  {
    TDeviceParams params = LoadedRecord();
    bool dataChanged = false;
    bool deviceChanged = false;
    UniversalEditor editor(params, dataChanged, deviceChanged);
    editor.Start();
    const int sensors = static_cast<int>(editor.View().Sensors.Items.size());
    int next = 0;
    std::size_t shown = 0;
    const Figure change = Measure(kRuns * 10, [&] {
      next = (next + 1) % sensors;
      editor.SelectSensor(next);
      shown += editor.View().Sensors.Items.size();
    });
    Print("Sensor change: UniversalEditor SelectSensor + View()", change, 10);
    if (sensors < 2 || shown == 0 || editor.View().Sensors.Selected != next) {
      std::printf("the editor did not change the sensor\n");
      return 1;
    }
  }
  {
    QComboBox* list = form.SensorComboBox;
    const int sensors = list->count();
    int next = list->currentIndex();
    const Figure change = Measure(kRuns * 4, [&] {
      next = (next + 1) % sensors;
      list->setCurrentIndex(next); // as the user's pick: the window's handler runs
    });
    if (sensors < 2 || form.Editor().View().Sensors.Selected != next) {
      std::printf("the window did not change the sensor\n");
      return 1;
    }
    Print("Sensor change: the window's handler (editor, every list)", change, 10);
    const Figure painted = Measure(kRuns * 4, [&] {
      next = (next + 1) % sensors;
      list->setCurrentIndex(next);
      form.repaint();
    });
    PrintInfo("  the same with the window repainted", painted);
  }

  // ---- The protocol -----------------------------------------------------------------------------
  {
    QTemporaryDir out;
    AppLocalizer().SetLanguage("de");
    ProtocolSettings settings;
    settings.Date = {7, 3, 2013};
    const auto exportPdf = [&](const TDeviceParams& record, const QString& name) {
      const QString path = out.filePath(name);
      const QString failure = WriteProtocolPdf(path, BuildProtocolContent(record, DeviceKind::Universal, settings));
      if (!failure.isEmpty())
        std::printf("protocol not written: %s\n", qPrintable(failure));
      return QFileInfo(path).size();
    };
    qint64 oneSize = 0;
    qint64 twoSize = 0;
    const TDeviceParams one = LoadedRecord();
    const TDeviceParams two = CharacteristicRecord();
    const Figure onePage = Measure(kRuns, [&] { oneSize = exportPdf(one, QStringLiteral("one.pdf")); });
    const Figure twoPages = Measure(kRuns, [&] { twoSize = exportPdf(two, QStringLiteral("two.pdf")); });
    Print("Protocol, one page as PDF (content and file)", onePage, 150);
    std::printf("%-62s %8.1f KB                           goal <= %5d KB  %s\n", "  its size", static_cast<double>(oneSize) / 1024.0,
                150, oneSize <= 150 * 1024 ? "met" : "MISSED");
    Print("Protocol, two pages (characteristic) as PDF", twoPages, 250);
    std::printf("%-62s %8.1f KB\n", "  its size", static_cast<double>(twoSize) / 1024.0);
  }
  return 0;
}
