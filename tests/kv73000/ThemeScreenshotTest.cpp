// The windows under a dark and a light desktop theme (Fusion with a dark palette, Fusion's own light
// one), checked as a person looks at them: every visible text reads on what it stands on, the wiring
// and the diagram draw their lines and texts so they stand out from the window, and the protocol
// written meanwhile stays black on white. Screenshots of each window in each theme for a person.
#include "WindowFixture.h"

#include "CoreForm.h"
#include "DiagnosisTrend.h"
#include "PdfProtocolLayout.h"
#include "PictureWidgets.h"
#include "ProtocolContent.h"
#include "ProtocolLogo.h"
#include "TFormDiag.h"
#include "TKennlinieForm.h"
#include "TPtTcForm.h"
#include "UserInput.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <cmath>

using namespace parmix;

namespace {

// WCAG 2 contrast, written here again so the test does not trust the program's own helper.
double Luminance(const QColor& c)
{
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double kReadable = 3.0;

enum class ThemeKind { Dark, Light };

const char* NameOf(ThemeKind kind) { return kind == ThemeKind::Dark ? "dark" : "light"; }

// Sets the desktop's style and palette for one test and puts the program's back afterwards.
class DesktopTheme {
public:
  explicit DesktopTheme(ThemeKind kind) : style_(QApplication::style()->name()), palette_(QApplication::palette())
  {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette p = QApplication::style()->standardPalette();
    if (kind == ThemeKind::Dark) {
      p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
      p.setColor(QPalette::WindowText, Qt::white);
      p.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
      p.setColor(QPalette::Text, Qt::white);
      p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
      p.setColor(QPalette::ButtonText, Qt::white);
      for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    }
    QApplication::setPalette(p);
  }
  ~DesktopTheme()
  {
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }
  DesktopTheme(const DesktopTheme&) = delete;
  DesktopTheme& operator=(const DesktopTheme&) = delete;

private:
  QString style_;
  QPalette palette_;
};

// What a text stands on: the nearest widget up the parents that paints its background.
QColor BackgroundBehind(const QWidget* widget)
{
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
    if (w->autoFillBackground() || w->isWindow())
      return w->palette().color(w->backgroundRole());
  return widget->palette().color(QPalette::Window);
}

// The visible, enabled texts of a window whose colour does not read on their background, as
// "name: text (ratio)".
QStringList UnreadableTexts(const QWidget& window)
{
  QStringList found;
  const auto check = [&](const QWidget* w, const QString& text, const QColor& ink, const QColor& ground) {
    if (!w->isVisibleTo(&window) || !w->isEnabled() || text.trimmed().isEmpty())
      return;
    const double ratio = Contrast(ink, ground);
    if (ratio < kReadable)
      found << QStringLiteral("%1: %2 (%3)").arg(w->objectName(), text.left(30)).arg(ratio, 0, 'f', 2);
  };
  for (const QLabel* label : window.findChildren<QLabel*>())
    check(label, label->text(), label->palette().color(label->foregroundRole()), BackgroundBehind(label));
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    const bool face = qobject_cast<const QPushButton*>(button) || qobject_cast<const QToolButton*>(button);
    check(button, button->text(), button->palette().color(face ? QPalette::ButtonText : QPalette::WindowText),
          face ? button->palette().color(QPalette::Button) : BackgroundBehind(button->parentWidget()));
  }
  for (const QGroupBox* group : window.findChildren<QGroupBox*>())
    check(group, group->title(), group->palette().color(QPalette::WindowText), BackgroundBehind(group));
  for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
    check(edit, edit->text(), edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base));
  for (const QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>())
    check(memo, memo->toPlainText(), memo->palette().color(QPalette::Text), memo->palette().color(QPalette::Base));
  return found;
}

// The strongest contrast any pixel of the area has with the background: lines and texts that
// stand out reach kReadable.
double StrongestContrast(const QImage& image, const QRect& area, const QColor& background)
{
  double strongest = 1.0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      strongest = std::max(strongest, Contrast(image.pixelColor(x, y), background));
  return strongest;
}

// A chart takes the window's theme: it stands on the palette's base, and its axis texts (the
// leftmost strip, where the left axis's labels are) and its first line read on that.
void ExpectChartReadsOnItsBackground(QChartView& view, const QColor& line)
{
  const QColor base = view.palette().color(QPalette::Base);
  EXPECT_EQ(view.chart()->backgroundBrush().color(), base);
  const QImage image = view.grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() / 2, 3), base) << "the chart's background";
  EXPECT_GE(StrongestContrast(image, QRect(0, 0, 40, image.height() - 40), base), kReadable) << "the left axis's texts";
  EXPECT_GE(Contrast(line, base), kReadable) << "the line";
}

class ThemeScreenshotTest : public test::UniversalWindowFixture, public ::testing::WithParamInterface<ThemeKind> {
protected:
  QString Shot(const char* window) const { return QStringLiteral("theme-%1-%2").arg(QLatin1String(window), QLatin1String(NameOf(GetParam()))); }
};

// The universal window: its texts, the wiring's wires, the diagram's axis texts and its line.
TEST_P(ThemeScreenshotTest, UniversalWindowTextsAndPicturesReadOnTheWindow)
{
  const DesktopTheme theme(GetParam());
  TKV73000Form& f = Open();
  f.show();
  test::SaveScreenshot(f, Shot("universal"));
  EXPECT_EQ(UnreadableTexts(f).join(QLatin1Char('\n')).toStdString(), "");

  const QColor window = f.palette().color(QPalette::Window);
  // The wires run to the terminals through a strip that holds nothing else.
  const QImage wiring = f.ImageAnschaltung->grab().toImage();
  EXPECT_GE(StrongestContrast(wiring, QRect(130, 0, 19, wiring.height()), window), kReadable);
  // The output's texts stand left of the grid; the transfer line through the middle of its longest segment.
  const QImage diagram = f.DiagrammImage->grab().toImage();
  EXPECT_GE(StrongestContrast(diagram, QRect(2, 2, DiagramGeometry::kLineLeft - 4, DiagramGeometry::kColumnBottom - 4), window), kReadable);
  const auto& line = f.DiagrammImage->Diagram().Polyline;
  ASSERT_GE(line.size(), 2U);
  std::size_t longest = 0;
  const auto length = [&](std::size_t i) { return std::hypot(line[i + 1].X - line[i].X, line[i + 1].Y - line[i].Y); };
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    if (length(i) > length(longest))
      longest = i;
  const QPoint middle((line[longest].X + line[longest + 1].X) / 2, (line[longest].Y + line[longest + 1].Y) / 2);
  EXPECT_GE(Contrast(diagram.pixelColor(middle), window), kReadable) << "the transfer line at " << middle.x() << "," << middle.y();
}

// The transfer window waiting for "starten": its text, bar and buttons.
TEST_P(ThemeScreenshotTest, TransferWindowTextReadsOnIt)
{
  const DesktopTheme theme(GetParam());
  AttachDevice();
  TKV73000Form& f = Open();
  f.show();
  f.DeviceSaveData();
  ASSERT_TRUE(popup->isVisible());
  test::SaveScreenshot(*popup, Shot("transfer"));
  EXPECT_EQ(UnreadableTexts(*popup).join(QLatin1Char('\n')).toStdString(), "");
  ASSERT_TRUE(StartWriteAndRun());
}

// The diagnosis window with a good value on its green panel.
TEST_P(ThemeScreenshotTest, DiagnosisValueReadsOnItsPanel)
{
  const DesktopTheme theme(GetParam());
  emulator::EmulatorOptions options;
  options.firmware = 0x0210;
  AttachDevice(options);
  TFormDiag diagnosis(state);
  diagnosis.SetDeviceKind(DeviceKind::Universal);
  diagnosis.show();
  ASSERT_TRUE(clock.runUntil([&] { return !diagnosis.Samples().empty() && diagnosis.mwTemp->text() != QStringLiteral("-"); }, 3000));
  EXPECT_EQ(diagnosis.Panel1->palette().color(QPalette::Window), QColor(174, 242, 187)); // the status colour stays
  test::SaveScreenshot(diagnosis, Shot("diagnosis"));
  EXPECT_EQ(UnreadableTexts(diagnosis).join(QLatin1Char('\n')).toStdString(), "");
  diagnosis.close();
  clock.runUntil([&] { return !diagnosis.isVisible(); }, 3000);
}

// The characteristic window's chart follows the theme like the rest of the window.
TEST_P(ThemeScreenshotTest, CharacteristicChartReadsOnItsBackground)
{
  const DesktopTheme theme(GetParam());
  TDeviceParams record = DefaultParams(DeviceKind::Universal);
  TKennlinieForm characteristic(record, TempUnit::Celsius, ',');
  characteristic.show();
  test::SaveScreenshot(characteristic, Shot("characteristic"));
  EXPECT_EQ(UnreadableTexts(characteristic).join(QLatin1Char('\n')).toStdString(), "");
  ExpectChartReadsOnItsBackground(*characteristic.Chart1, characteristic.KennlinieSeries->color());
}

// The diagnosis window's trend, folded out, under the theme.
TEST_P(ThemeScreenshotTest, DiagnosisTrendReadsOnItsBackground)
{
  const DesktopTheme theme(GetParam());
  AttachDevice();
  TFormDiag diagnosis(state);
  diagnosis.SetDeviceKind(DeviceKind::Universal);
  diagnosis.FitTo(QRect(0, 0, 1280, 800)); // room for the trend
  diagnosis.show();
  if (!diagnosis.TrendShown())
    test::Click(diagnosis.ButtonTrend);
  ASSERT_TRUE(clock.runUntil([&] { return diagnosis.Trend()->PointCount() >= 3; }, 5000));
  auto& trend = const_cast<DiagnosisTrend&>(*diagnosis.Trend());
  ASSERT_TRUE(trend.isVisible());
  test::SaveScreenshot(diagnosis, Shot("trend"));
  auto* line = qobject_cast<QLineSeries*>(trend.chart()->series().front());
  ASSERT_NE(line, nullptr);
  ExpectChartReadsOnItsBackground(trend, line->color());
  diagnosis.close();
  clock.runUntil([&] { return !diagnosis.isVisible(); }, 3000);
}

// The selection window: its menus' bar, texts and device buttons.
TEST_P(ThemeScreenshotTest, SelectionWindowTextsRead)
{
  const DesktopTheme theme(GetParam());
  TCoreForm selection(state);
  selection.Timer1.stop(); // no About, no detection: this is about colours
  selection.show();
  test::SaveScreenshot(selection, Shot("selection"));
  EXPECT_EQ(UnreadableTexts(selection).join(QLatin1Char('\n')).toStdString(), "");
}

// The Pt and thermocouple window: its texts, the wiring's wires and the diagram's texts.
TEST_P(ThemeScreenshotTest, PtTcWindowTextsAndPicturesRead)
{
  const DesktopTheme theme(GetParam());
  for (DeviceKind kind : {DeviceKind::Pt, DeviceKind::Thermocouple}) {
    std::unique_ptr<TPtTcForm> window = Create<TPtTcForm>(*PtTcKindOf(kind));
    window->show();
    test::SaveScreenshot(*window, Shot(kind == DeviceKind::Pt ? "pt" : "thermocouple"));
    EXPECT_EQ(UnreadableTexts(*window).join(QLatin1Char('\n')).toStdString(), "") << int(kind);
    const QColor background = window->palette().color(QPalette::Window);
    for (QWidget* picture : {static_cast<QWidget*>(window->ImageAnschaltung), static_cast<QWidget*>(window->DiagrammImage)}) {
      const QImage image = picture->grab().toImage();
      EXPECT_GE(StrongestContrast(image, image.rect().adjusted(2, 2, -2, -2), background), kReadable)
          << int(kind) << " " << picture->objectName().toStdString();
    }
    window->close();
  }
}

// The protocol is paper: written under a dark theme, its wiring is still black lines on white.
TEST_P(ThemeScreenshotTest, ProtocolStaysBlackOnWhite)
{
  const DesktopTheme theme(GetParam());
  TKV73000Form& f = Open();
  const QString pdf = TempFile(QStringLiteral("protocol.pdf"));
  answers.FileAnswers << pdf;
  f.MenuItem7->trigger();
  ASSERT_TRUE(QFileInfo::exists(pdf));
  const QString prefix = TempFile(QStringLiteral("page"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "144", "-png", "-f", "1", "-l", "1", "-singlefile", pdf, prefix}), 0);
  const QImage page(prefix + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());

  // Where the layout puts the pictures, in points from the paper's edge; the page has 2 pixels a point.
  const ProtocolContent content = BuildProtocolContent(state.DevParams, DeviceKind::Universal, ProtocolSettings{});
  const std::vector<ProtocolPage> pages = PdfProtocolPages(content, ProtocolLogoSize(), 1.0);
  ASSERT_FALSE(pages.empty());
  int checked = 0;
  for (const PageItem& item : pages.front().Items) {
    if (item.Type != PageItem::Kind::Picture || (item.Picture != PagePicture::Wiring && item.Picture != PagePicture::Diagram))
      continue;
    const QRect box = QRectF(item.Box.topLeft() * 2.0, item.Box.size() * 2.0).toRect().adjusted(2, 2, -2, -2);
    int white = 0;
    int black = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QColor c = page.pixelColor(x, y);
        white += c.lightness() > 245 ? 1 : 0;
        black += c.lightness() < 40 ? 1 : 0;
      }
    const int all = box.width() * box.height();
    EXPECT_GT(white, all / 2) << "mostly white paper behind the picture";
    EXPECT_GT(black, 20) << "black lines and texts";
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeScreenshotTest, ::testing::Values(ThemeKind::Dark, ThemeKind::Light),
                         [](const ::testing::TestParamInfo<ThemeKind>& theme) { return std::string(NameOf(theme.param)); });

} // namespace
