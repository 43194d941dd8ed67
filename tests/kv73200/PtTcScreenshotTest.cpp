// Pictures of both windows in each language, for a person to look at (and a check that no caption
// is cut off): run once as is and once with QT_SCALE_FACTOR=2; the files are named after kind,
// language and scale.
#include "PtTcWindowFixture.h"

#include "ClippedTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace parmix;
using parmix::test::PtTcWindowTest;

using parmix::test::ClippedTexts;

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
