// Pictures of both windows in each language, for a person to look at (and a check that no caption
// is cut off): run once as is and once with QT_SCALE_FACTOR=2; the files are named after kind,
// language and scale.
#include "PtTcWindowFixture.h"

#include "RadioGroup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace parmix;
using parmix::test::PtTcWindowTest;

namespace {

// A label or button whose text is wider than the widget shows it cut off, or a radio item that
// does not show at all.
QStringList ClippedTexts(QWidget& window)
{
  QStringList clipped;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty())
      continue;
    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width())
      clipped << label->objectName() + ": " + label->text();
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const int room = button->width() - (radio ? 20 : 8);
    if (!button->text().isEmpty() && QFontMetrics(button->font()).horizontalAdvance(button->text()) > room)
      clipped << button->objectName() + ": " + button->text();
  }
  for (QRadioButton* button : window.findChildren<QRadioButton*>()) {
    if (!button->isVisibleTo(&window))
      clipped << button->text() + " (hidden)"; // rebuilt items of a shown group
  }
  for (RadioGroup* group : window.findChildren<RadioGroup*>()) {
    if (QFontMetrics(group->font()).horizontalAdvance(group->title()) > group->width() - 16)
      clipped << group->objectName() + ": " + group->title();
  }
  return clipped;
}

} // namespace

TEST_P(PtTcWindowTest, NoCaptionIsCutOffInAnyLanguage)
{
  TPtTcForm& f = Open();
  f.show();
  const QString scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR") : "1";
  for (const auto& [tag, code] : {std::pair{0, "de"}, std::pair{1, "en"}, std::pair{2, "fr"}}) {
    f.MenuItem11Click(tag);
    f.SensorComboBox->setCurrentIndex(f.SensorComboBox->count() - 1); // the longest names last
    f.EndFloatSpinEdit->setValue(f.AnfangFloatSpinEdit->value() + 1.0); // shows the span error
    EXPECT_TRUE(ClippedTexts(f).isEmpty()) << code << ": " << ClippedTexts(f).join(", ").toStdString();
    test::SaveScreenshot(f, QStringLiteral("%1-%2-x%3").arg(Kind() == DeviceKind::Pt ? "kv73200" : "kv73800", code, scale));
  }
  f.MenuItem11Click(0);
}
