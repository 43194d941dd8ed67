#pragma once
// Shared pieces of dialog_tests: the settings store emptied per test, the language, events, and
// saving window pictures when PARMIX_GRAB_DIR names a folder.
#include "UserPrompts.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <QThread>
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

// Processes events until done() holds or guardMs have passed.
inline bool PumpUntil(const std::function<bool()>& done, int guardMs = 3000)
{
  const QDeadlineTimer deadline(guardMs);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// Saves what the widget shows as <PARMIX_GRAB_DIR>/<name>.png; without that variable only checks
// that the widget can be drawn.
inline void Grab(QWidget& widget, const QString& name)
{
  QCoreApplication::processEvents();
  const QPixmap picture = widget.grab();
  ASSERT_FALSE(picture.isNull()) << name.toStdString();
  const QString folder = qEnvironmentVariable("PARMIX_GRAB_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name + QStringLiteral(".png")))) << name.toStdString();
  }
}

inline void SavePicture(const QPixmap& picture, const QString& name)
{
  const QString folder = qEnvironmentVariable("PARMIX_GRAB_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
  }
}

} // namespace parmix::testing
