/*
 * Turns the argument list into a CommandLine in a fixed order. Parse errors come first, then help
 * and version, which return at once, then the demo, kind and language options, and finally the
 * positional arguments. Every rejection goes through Error, and ExitStatusOf turns its Error
 * action into status 2.
 */
#include "CommandLine.h"

#include "AppState.h"
#include "SettingsStore.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace parmix {
namespace {

const QString kProgram = QStringLiteral("parmix");

QString UsageText()
{
  return QStringLiteral(
      "Usage: parmix [/SELVIK] [FILE.dat] [OPTIONS]\n"
      "\n"
      "Configures the Korvath DIN-rail temperature transmitters KV 73000, KV 73200 and KV 73800\n"
      "over Modbus RTU.\n"
      "\n"
      "  FILE.dat            open this data set in the window of its device kind\n"
      "  /SELVIK             (first argument) the diagnosis window shows its cold-junction line\n"
      "\n"
      "Options:\n"
      "  --demo              run on the built-in emulated transmitter (the port \"DEMO\")\n"
      "  --kind 73000|73200|73800\n"
      "                      the kind of the demo's transmitter (default 73000)\n"
      "  --lang de|en|fr     language of the program, kept as if chosen in the menu\n"
      "  -h, --help          this text\n"
      "  -v, --version       the program's version\n"
      "\n"
      "Exit status: 0 when the program ends, 2 on a malformed command line.\n");
}

// Example: Error("x.") gives the text "parmix: x." followed by a line pointing to --help.
CommandLine Error(const QString& what)
{
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.text = kProgram + QStringLiteral(": ") + what + QStringLiteral("\nTry 'parmix --help'.\n");
  return line;
}

// QApplication takes these itself; they are accepted here so that they do not count as unknown.
void AddToolkitOptions(QCommandLineParser& parser)
{
  // These options take a value, so the value after them is not left as a positional argument.
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "style", "stylesheet",
                           "geometry", "qwindowgeometry", "title", "qwindowtitle", "icon", "qwindowicon",
                           "display", "session", "qmljsdebugger"}) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option{QString::fromLatin1(name)};
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
  QCommandLineParser parser;
  // -platform and the other toolkit options are words with one dash.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
  const QCommandLineOption demo(QStringLiteral("demo"), QString());
  const QCommandLineOption kind(QStringLiteral("kind"), QString(), QStringLiteral("type"));
  const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("code"));
  parser.addOptions({help, version, demo, kind, lang});
  AddToolkitOptions(parser);

  if (!parser.parse(arguments)) {
    // In English whatever translator is installed, like the rest of the command line's texts.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
      const QString& name = unknown.constFirst();
      // Only the first unknown name is reported. A one-letter name gets one dash and a longer one
      // two, so "x" reads "-x" and "foo" reads "--foo".
      return Error(QStringLiteral("unknown option '%1%2'.").arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    }
    return Error(parser.errorText());
  }

  CommandLine line;
  // Help is checked before version and before the other options, so "--help --kind 1" still
  // answers with the usage text.
  if (parser.isSet(help)) {
    line.action = CommandLine::Action::Help;
    line.text = UsageText();
    return line;
  }
  if (parser.isSet(version)) {
    line.action = CommandLine::Action::Version;
    line.text = kProgram + QLatin1Char(' ') + QLatin1String(kSettingsVersion) + QLatin1Char('\n');
    return line;
  }

  line.demo = parser.isSet(demo);
  if (parser.isSet(kind)) {
    // Checked before the value, so --kind without --demo is refused even with a valid type number.
    if (!line.demo)
      return Error(QStringLiteral("--kind chooses the demo's transmitter and needs --demo."));
    const std::optional<DeviceKind> demoKind = KindOfTypeNumber(parser.value(kind).toStdString());
    if (!demoKind)
      return Error(QStringLiteral("--kind takes 73000, 73200 or 73800, not '%1'.").arg(parser.value(kind)));
    line.demoKind = *demoKind;
  }
  if (parser.isSet(lang)) {
    // Lowercased, so "EN" is accepted and stored as "en"; the error message quotes the value as it
    // was given.
    const QString code = parser.value(lang).toLower();
    if (code != QLatin1String("de") && code != QLatin1String("en") && code != QLatin1String("fr"))
      return Error(QStringLiteral("--lang takes de, en or fr, not '%1'.").arg(parser.value(lang)));
    line.language = code;
  }

  QStringList positional = parser.positionalArguments();
  // "/SELVIK" counts only as the very first argument.
  if (SelvikModeOf(arguments) && !positional.isEmpty() && positional.constFirst() == QLatin1String("/SELVIK")) {
    line.selvik = true;
    positional.removeFirst();
  }
  // A "/SELVIK" anywhere else stays positional, so "a.dat /SELVIK" is refused as two files.
  if (positional.size() > 1)
    return Error(QStringLiteral("one data-set file at a time, not %1.").arg(positional.size()));
  if (!positional.isEmpty())
    line.file = QDir::cleanPath(QFileInfo(positional.constFirst()).absoluteFilePath());
  return line;
}

// Run, Help and Version all give 0.
int ExitStatusOf(const CommandLine& line) { return line.action == CommandLine::Action::Error ? 2 : 0; }

} // namespace parmix
