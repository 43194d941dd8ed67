// The shell tests' main: the widgets need a QApplication, which lives for the whole run, on the
// offscreen platform unless another one is asked for; the settings store is a fresh temporary
// folder (XDG_CONFIG_HOME) and the user's locale German, so that every run starts alike.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
  QTemporaryDir config;
  if (!config.isValid())
    return 2;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "de_DE.UTF-8");
  qputenv("LANG", "de_DE.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
