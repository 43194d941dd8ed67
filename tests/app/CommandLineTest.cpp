// The program's command line: what each form asks for, the answers without a window (help,
// version, errors with status 2), and where an installed program finds its help pages.
#include "CommandLine.h"
#include "InstallLayout.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace parmix;

namespace {

struct Case {
  QStringList arguments; // after the program's name
  CommandLine::Action action;
  const char* textHas = ""; // part of the help, version or error text
  bool selvik = false;
  bool demo = false;
  DeviceKind demoKind = DeviceKind::Universal;
  const char* language = "";
  const char* file = ""; // relative to the current folder
};

} // namespace

TEST(CommandLineTest, EachFormAsksForWhatItSays)
{
  using A = CommandLine::Action;
  const Case cases[] = {
      {{}, A::Run},
      {{"--help"}, A::Help, "FILE.dat"},
      {{"-h"}, A::Help, "--lang de|en|fr"},
      {{"tank.dat", "--help"}, A::Help, "--demo"},
      {{"--version"}, A::Version, "parmix 3.4.0\n"},
      {{"-v"}, A::Version, "parmix 3.4.0\n"},
      {{"tank1.dat"}, A::Run, "", false, false, DeviceKind::Universal, "", "tank1.dat"},
      {{"/SELVIK"}, A::Run, "", true},
      {{"/SELVIK", "tank1.dat"}, A::Run, "", true, false, DeviceKind::Universal, "", "tank1.dat"},
      // Only the first argument is the switch; later it is a file name like any other.
      {{"--demo", "/SELVIK"}, A::Run, "", false, true, DeviceKind::Universal, "", "/SELVIK"},
      {{"--demo"}, A::Run, "", false, true},
      {{"--demo", "--kind", "73200"}, A::Run, "", false, true, DeviceKind::Pt},
      {{"--kind=73800", "--demo"}, A::Run, "", false, true, DeviceKind::Thermocouple},
      {{"--lang", "FR"}, A::Run, "", false, false, DeviceKind::Universal, "fr"},
      {{"--lang=en", "x.dat"}, A::Run, "", false, false, DeviceKind::Universal, "en", "x.dat"},
      // Qt's own options belong to the toolkit.
      {{"-platform", "offscreen", "-style", "Fusion", "-reverse"}, A::Run},
      {{"--bogus"}, A::Error, "unknown option '--bogus'."},
      {{"-x"}, A::Error, "unknown option '-x'."},
      {{"--lang"}, A::Error, "'--lang'"}, // the toolkit's text for a missing value
      {{"--lang", "it"}, A::Error, "--lang takes de, en or fr, not 'it'."},
      {{"--demo", "--kind", "73100"}, A::Error, "--kind takes 73000, 73200 or 73800, not '73100'."},
      {{"--kind", "73200"}, A::Error, "needs --demo"},
      {{"a.dat", "b.dat"}, A::Error, "one data-set file at a time"},
  };
  for (const Case& c : cases) {
    const QString shown = c.arguments.join(QLatin1Char(' '));
    SCOPED_TRACE(shown.toStdString());
    const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("parmix")} + c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(c.textHas))) << line.text.toStdString();
    EXPECT_EQ(ExitStatusOf(line), c.action == A::Error ? 2 : 0);
    if (c.action == A::Error) {
      // Every error points to --help.
      EXPECT_TRUE(line.text.startsWith(QStringLiteral("parmix: "))) << line.text.toStdString();
      EXPECT_TRUE(line.text.contains(QStringLiteral("Try 'parmix --help'."))) << line.text.toStdString();
    }
    if (c.action != A::Run)
      continue;
    EXPECT_EQ(line.selvik, c.selvik);
    EXPECT_EQ(line.demo, c.demo);
    EXPECT_EQ(line.demoKind, c.demoKind);
    EXPECT_EQ(line.language, QString::fromUtf8(c.language));
    const QString file = QString::fromUtf8(c.file);
    EXPECT_EQ(line.file, file.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(file)));
  }
}

TEST(CommandLineTest, AFileNameKeepsItsLettersAndBecomesAnAbsolutePath)
{
  const CommandLine line =
      ParseCommandLine({QStringLiteral("parmix"), QStringLiteral("/daten/../daten/Kühlhaus 2/tank ä.dat")});
  EXPECT_EQ(line.action, CommandLine::Action::Run);
  EXPECT_EQ(line.file, QStringLiteral("/daten/Kühlhaus 2/tank ä.dat"));
}

TEST(CommandLineTest, AnInstalledProgramFindsItsHelpInShareBesideBin)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString bin = root.filePath(QStringLiteral("usr/bin"));
  ASSERT_TRUE(QDir().mkpath(bin));
  // No pages installed: nothing to take.
  EXPECT_EQ(InstalledHelpRoot(bin), QString());
  ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("usr/share/parmix/help/de"))));
  EXPECT_EQ(InstalledHelpRoot(bin), root.filePath(QStringLiteral("usr/share/parmix/help")));
  // Pages next to the program (a build, the Windows installer) come first.
  ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/help")));
  EXPECT_EQ(InstalledHelpRoot(bin), QString());
}
