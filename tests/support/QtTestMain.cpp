// The one main of the Qt test programs: a QApplication for the whole run, on the offscreen platform
// unless another one is asked for, the settings store in a fresh temporary folder so that no run
// reads or changes the user's settings, and the locale the suite names (PARMIX_TEST_LOCALE, e.g.
// "de_DE" for a decimal comma or "C" for a point), so that every run starts alike on any machine.
#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef PARMIX_TEST_LOCALE
#error "a Qt test program names its locale (parmix_add_qt_test LOCALE)"
#endif

int main(int argc, char** argv)
{
  // before anything asks Qt for the system's locale, which it reads once
  const QByteArray locale = QByteArrayLiteral(PARMIX_TEST_LOCALE);
  qputenv("LC_ALL", locale + ".UTF-8");
  qputenv("LANG", locale + ".UTF-8");
  QTemporaryDir config;
  if (!config.isValid())
    return 2;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
  return RUN_ALL_TESTS();
}
