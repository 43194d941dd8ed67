/*
 * Parses parmix-cli's command line with Qt's parser against one table of option rules, then checks
 * each option given against the chosen command's usage list and stores its value through the
 * rule's Take. Only lang, help and version are accepted by every command. The history and batch
 * options have a Take that stores nothing; they are listed so that the parser accepts them, and
 * those commands read them from the raw arguments. Every error is a single short text, which
 * UsageErrorText turns into a line that points to the command's help.
 */
#include "CliArguments.h"

#include "CliUsage.h"

#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

namespace parmix::cli {
namespace {

struct OptionRule {
  std::string_view Name;      // the long name; the one the commands' usage lists
  std::string_view ShortName; // one letter, or empty
  bool TakesValue;
  // Checks and stores the value (or the flag); returns an error text, empty when it is taken.
  std::function<std::string(CliArguments&, const std::string&)> Take;
};

// On a value outside the list the target keeps its value; for example "--unit K" gives "--unit
// takes C, F, not 'K'".
std::string OneOf(const std::string& value, std::initializer_list<std::string_view> allowed, const std::string& option,
                  std::string& target)
{
  if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
    std::string list;
    for (std::string_view a : allowed)
      list += (list.empty() ? "" : ", ") + std::string(a);
    return option + " takes " + list + ", not '" + value + "'";
  }
  target = value;
  return {};
}

// from_chars takes neither a leading "+" nor spaces; trailing text fails the end check, and a
// value beyond int fails with an error code. "--interval 50" is refused for being below 100, and
// "20ms" is refused for its trailing letters.
std::string WholeNumber(const std::string& value, int minimum, const std::string& option, int& target)
{
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (ec != std::errc{} || end != value.data() + value.size() || number < minimum)
    return option + " needs a whole number of at least " + std::to_string(minimum) + ", not '" + value + "'";
  target = number;
  return {};
}

// Built once. ParseArguments creates its Qt options in this same order and matches them back by
// index, so the entries must stay in this order.
const std::vector<OptionRule>& Rules()
{
  using A = CliArguments;
  using S = const std::string&;
  static const std::vector<OptionRule> rules{
      {"lang", "", true, [](A& a, S v) { return OneOf(v, {"de", "en", "fr"}, "--lang", a.Language); }},
      {"kind", "", true, [](A& a, S v) { return OneOf(v, {"auto", "73000", "73200", "73800"}, "--kind", a.Kind); }},
      {"output", "o", true, [](A& a, S v) { a.Output = v; return std::string(); }},
      {"firmware", "", true, [](A& a, S v) { a.Firmware = v; return std::string(); }},
      {"unit", "", true, [](A& a, S v) { return OneOf(v, {"C", "F"}, "--unit", a.Unit); }},
      {"port", "", true, [](A& a, S v) { a.Port = v; return std::string(); }},
      {"json", "", false, [](A& a, S) { a.Json = true; return std::string(); }},
      {"force", "", false, [](A& a, S) { a.Force = true; return std::string(); }},
      {"no-verify", "", false, [](A& a, S) { a.NoVerify = true; return std::string(); }},
      {"trace", "", false, [](A& a, S) { a.Trace = true; return std::string(); }},
      {"trace-file", "", true, [](A& a, S v) { a.TraceFile = v; return std::string(); }},
      {"interval", "", true, [](A& a, S v) { return WholeNumber(v, 100, "--interval", a.IntervalMs); }},
      {"csv", "", false, [](A& a, S) { a.Csv = true; return std::string(); }},
      {"csv-dialect", "", true,
       [](A& a, S v) { return OneOf(v, {"comma", "semicolon"}, "--csv-dialect", a.CsvDialect); }},
      {"give-up", "", true, [](A& a, S v) { return WholeNumber(v, 1, "--give-up", a.GiveUpMs); }},
      {"count", "", true, [](A& a, S v) { return WholeNumber(v, 0, "--count", a.Count); }},
      // history's own options: the command reads them from its arguments itself
      {"tag", "", true, [](A&, S) { return std::string(); }},
      {"serial", "", true, [](A&, S) { return std::string(); }},
      {"since", "", true, [](A&, S) { return std::string(); }},
      {"restore", "", true, [](A&, S) { return std::string(); }},
      {"before", "", false, [](A&, S) { return std::string(); }},
      {"db", "", true, [](A& a, S v) { a.Db = v; return std::string(); }},
      // batch's own options: the command reads them from its arguments itself
      {"protocols", "", true, [](A&, S) { return std::string(); }},
      {"from", "", true, [](A&, S) { return std::string(); }},
      {"auto", "", false, [](A&, S) { return std::string(); }},
      {"summary", "", true, [](A&, S) { return std::string(); }},
      {"stop-on-error", "", false, [](A&, S) { return std::string(); }},
      {"poll", "", true, [](A&, S) { return std::string(); }},
      {"help", "h", false, [](A& a, S) { a.Help = true; return std::string(); }},
      {"version", "v", false, [](A& a, S) { a.Version = true; return std::string(); }},
  };
  return rules;
}

// The options every command takes beside its own.
bool EveryCommandTakes(std::string_view name) { return name == "lang" || name == "help" || name == "version"; }

// Qt takes both names as aliases of one option, so that "-o" and "--output" set the same entry.
QStringList NamesOf(const OptionRule& rule)
{
  QStringList names;
  if (!rule.ShortName.empty())
    names << QString::fromUtf8(rule.ShortName.data(), static_cast<qsizetype>(rule.ShortName.size()));
  names << QString::fromUtf8(rule.Name.data(), static_cast<qsizetype>(rule.Name.size()));
  return names;
}

// The option as the user typed it: "--x" or "--x=1" is "--x", anything else a letter after "-".
std::string Spelled(const QString& name, const std::vector<std::string>& args)
{
  // Qt reports names without dashes, so the dashes are recovered from the arguments: "--x" or
  // "--x=1" typed gives "--x", otherwise the name is taken to be a letter typed after a single
  // dash.
  const std::string longName = "--" + name.toLatin1().toStdString();
  for (const std::string& a : args)
    if (a == longName || a.starts_with(longName + "="))
      return longName;
  return "-" + name.toLatin1().toStdString();
}

// Qt's own words for a malformed option ("Missing value after '--lang'."), as a short line of ours.
std::string ParserError(const QCommandLineParser& parser, const std::vector<std::string>& args)
{
  if (!parser.unknownOptionNames().isEmpty())
    return "unknown option " + Spelled(parser.unknownOptionNames().front(), args);
  // Qt's sentence is made to fit after "parmix-cli: ": "Missing value after '--lang'." becomes
  // "missing value after '--lang'".
  std::string text = parser.errorText().toLatin1().toStdString();
  if (!text.empty()) {
    text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    if (text.back() == '.')
      text.pop_back();
  }
  return text;
}

} // namespace

// Only the first two letters count: "de_DE" gives "de", "FR" gives "fr", while "C", an empty name
// or any other language gives "en".
std::string LanguageOfLocale(const std::string& localeName)
{
  std::string code;
  for (std::size_t i = 0; i < localeName.size() && i < 2; ++i)
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(localeName[i])));
  return code == "de" || code == "fr" ? code : "en";
}

std::optional<CliArguments> ParseArguments(const std::vector<std::string>& args, const std::string& localeName,
                                           std::string& error, std::string* command)
{
  QCommandLineParser parser;
  // "-hv" is read as "-h -v", and options after the command still count as options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  std::vector<QCommandLineOption> options;
  for (const OptionRule& rule : Rules()) {
    options.emplace_back(NamesOf(rule));
    if (rule.TakesValue)
      options.back().setValueName(QStringLiteral("value"));
    parser.addOption(options.back());
  }
  // Each byte is one Latin-1 character for the parser and back: arguments reach the commands byte
  // for byte, also those that are not UTF-8 (the data-set check names them).
  QStringList list{QStringLiteral("parmix-cli")};
  for (const std::string& a : args)
    list << QString::fromLatin1(a.data(), static_cast<qsizetype>(a.size()));
  const bool parsed = parser.parse(list);

  CliArguments result;
  result.Language = LanguageOfLocale(localeName);
  const QStringList positional = parser.positionalArguments();
  if (!positional.isEmpty())
    result.Command = positional.front().toLatin1().toStdString();
  for (qsizetype i = 1; i < positional.size(); ++i)
    result.Positional.push_back(positional[i].toLatin1().toStdString());
  const CommandUsage* usage = FindCommand(result.Command);
  // Only a known command is handed back, so that the help hint never names a command that does not
  // exist.
  if (command != nullptr)
    *command = usage != nullptr ? result.Command : std::string();
  // The command is found before a parse error returns, so the error's help hint can still name it.
  if (!parsed) {
    error = ParserError(parser, args);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < Rules().size(); ++i) {
    const OptionRule& rule = Rules()[i];
    if (!parser.isSet(options[i]))
      continue;
    const bool taken = EveryCommandTakes(rule.Name) ||
                       (usage != nullptr && std::find(usage->Options.begin(), usage->Options.end(), rule.Name) !=
                                                usage->Options.end());
    // An option outside the command's list is named the way it was typed: the long form when it
    // was typed or has no letter, else "-" and its letter; for example "-o" with a command that
    // has no output option gives "unknown option -o for" and the command.
    if (!taken && usage != nullptr) {
      const QString shortName = QString::fromLatin1(rule.ShortName.data(), static_cast<qsizetype>(rule.ShortName.size()));
      const std::string typed = Spelled(QString::fromLatin1(rule.Name.data(), static_cast<qsizetype>(rule.Name.size())), args);
      const bool longTyped = std::any_of(args.begin(), args.end(), [&typed](const std::string& a) {
        return a == typed || a.starts_with(typed + "=");
      });
      error = "unknown option " + (longTyped || shortName.isEmpty() ? typed : "-" + shortName.toStdString()) + " for " +
              result.Command;
      return std::nullopt;
    }
    if (!taken && result.Command.empty())
      continue; // without a command, the missing command is the mistake to name
    // The last value given counts, as usual on a command line.
    const std::string value = rule.TakesValue ? parser.values(options[i]).constLast().toLatin1().toStdString() : std::string();
    // The first value a rule refuses ends the parse, and its text is the error.
    if (std::string problem = rule.Take(result, value); !problem.empty()) {
      error = problem;
      return std::nullopt;
    }
  }
  return result;
}

// For example, error "unknown option --x for batch" and command "batch" give "parmix-cli: unknown
// option --x for batch; see parmix-cli batch --help".
std::string UsageErrorText(const std::string& error, const std::string& command)
{
  return "parmix-cli: " + error + "; see parmix-cli " + (command.empty() ? "" : command + " ") + "--help\n";
}

} // namespace parmix::cli
