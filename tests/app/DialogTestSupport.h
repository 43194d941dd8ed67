#pragma once
// Shared pieces of dialog_tests: the settings store emptied per test, the language, events, and
// window pictures in screenshots/.
#include "EventPump.h"
#include "RecordingAnswerer.h"
#include "Screenshot.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// gtest shows QStrings as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace parmix::testing {

// Every test starts with an empty settings store, German texts and a RecordingAnswerer in place of
// the message boxes.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearSettings();
    AppLocalizer().SetLanguage("de");
    SetPromptAnswerer(&answers);
  }
  void TearDown() override
  {
    SetPromptAnswerer(nullptr);
    AppLocalizer().SetLanguage("de");
  }
  static void ClearSettings()
  {
    QSettings key(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Korvath"), QStringLiteral("Parmix"));
    key.clear();
  }

  RecordingAnswerer answers;
};

using test::PumpUntil;

// Saves what the widget shows as screenshots/<name>.png beside the test program.
inline void Grab(QWidget& widget, const QString& name)
{
  QCoreApplication::processEvents();
  ASSERT_FALSE(widget.grab().isNull()) << name.toStdString();
  ASSERT_TRUE(QFileInfo(test::SaveScreenshot(widget, name)).isFile()) << name.toStdString();
}

inline void SavePicture(const QPixmap& picture, const QString& name) { picture.save(test::ScreenshotPath(name)); }

} // namespace parmix::testing
