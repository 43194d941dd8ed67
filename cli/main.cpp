// parmix-cli: data-set files and the attached transmitter from the command line.
#include "BatchCommand.h"
#include "CliArguments.h"
#include "CliUsage.h"
#include "CodesCommand.h"
#include "DeviceCommands.h"
#include "DiffCommand.h"
#include "FileCommands.h"
#include "HistoryCommand.h"
#include "OutputCheck.h"
#include "PortsCommand.h"
#include "ProtocolProgram.h"
#include "QuietQtMessages.h"
#include "WatchCommand.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

using namespace parmix::cli;

namespace {

// Dispatches on the parsed command word and returns that command's exit status; a word matched by
// no branch gets the usage error and status 2, the status every argument mistake gets.
int RunCommand(const CliArguments& parsed, const std::vector<std::string>& args)
{
  const std::string& command = parsed.Command;
  if (command == "history") { // reads its own options from the arguments after its name
    // history and batch parse their own options, so they get the raw arguments with the first
    // occurrence of the command word taken out, including any options written before it.
    std::vector<std::string> own = args;
    own.erase(std::find(own.begin(), own.end(), command));
    return HistoryCommand(own, std::cout, std::cerr);
  }
  if (command == "batch") { // reads its own options too
    std::vector<std::string> own = args;
    own.erase(std::find(own.begin(), own.end(), command));
    // The batch is handed a way to start the protocol program with an argument list of its own,
    // while the protocol command itself starts it with only stderr.
    return BatchCommand(own, parsed.Language, [](const std::vector<std::string>& a) { return RunProtocolProgram(a); },
                        std::cout, std::cerr);
  }
  if (command == "diff")
    return DiffCommand(parsed.Positional, parsed.Port, parsed.Db, parsed.Json, parsed.Language, std::cout, std::cerr);
  if (command == "new")
    return NewCommand(parsed, std::cout, std::cerr);
  if (command == "show")
    return ShowCommand(parsed, std::cout, std::cerr);
  if (command == "set")
    return SetCommand(parsed, std::cout, std::cerr);
  if (command == "protocol") // painted by a program of its own, the only one that needs QtGui
    return RunProtocolProgram(std::cerr);
  if (command == "codes")
    return CodesCommand(parsed, std::cout, std::cerr);
  if (command == "ports")
    return PortsCommand(parsed, std::cout, std::cerr);
  if (command == "detect")
    return DetectCommand(parsed, std::cout, std::cerr);
  if (command == "read")
    return ReadCommand(parsed, std::cout, std::cerr);
  if (command == "write")
    return WriteCommand(parsed, std::cout, std::cerr);
  if (command == "watch")
    return WatchCommand(parsed, std::cout, std::cerr);
  std::cerr << UsageErrorText("unknown command \"" + command + "\"", "");
  return 2;
}

// help, help COMMAND, COMMAND --help; status 2 for the help of a command that does not exist.
int PrintHelp(const CliArguments& parsed)
{
  // For "help watch" the topic is "watch", for "watch --help" it is also "watch", and for a bare
  // "help" it is empty, which prints the general usage on stdout with status 0.
  const std::string topic = parsed.Command == "help" ? (parsed.Positional.empty() ? "" : parsed.Positional[0]) : parsed.Command;
  if (topic.empty()) {
    std::cout << UsageText();
    return 0;
  }
  if (const CommandUsage* usage = FindCommand(topic)) {
    std::cout << CommandUsageText(*usage);
    return 0;
  }
  std::cerr << UsageErrorText("unknown command \"" + topic + "\"", "");
  return 2;
}

} // namespace

int main(int argc, char* argv[])
{
  // Installed first, before the application object exists.
  InstallQuietQtMessages();
  // A non-GUI application object, living until main returns.
  const QCoreApplication app(argc, argv);
  std::vector<std::string> args;
  // argv[0], the program's own name, is skipped; args holds only what the user typed and is also
  // handed on to history and batch.
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
  std::string error;
  std::string command;
  // The system locale's name is passed as the language to fall back on; command is filled in even
  // when parsing fails, so the error text can name the command it concerns.
  const auto parsed = ParseArguments(args, QLocale::system().name().toStdString(), error, &command);
  if (!parsed) {
    std::cerr << UsageErrorText(error, command);
    return 2;
  }
  // Set before anything is printed, so help, errors and every command's output use the chosen
  // language.
  parmix::AppLocalizer().SetLanguage(parsed->Language);
  // Help takes precedence over --version and over running a command; paths that print to stdout
  // pass their status through WithOutputChecked, while the two error paths writing only to stderr
  // return 2 directly.
  if (parsed->Help || parsed->Command == "help")
    return WithOutputChecked(PrintHelp(*parsed), std::cerr);
  if (parsed->Version) {
    std::cout << "parmix-cli " PARMIX_VERSION "\n";
    return WithOutputChecked(0, std::cerr);
  }
  if (parsed->Command.empty()) {
    std::cerr << "parmix-cli: no command given\nUsage: parmix-cli COMMAND [ARGUMENTS] [OPTIONS]; see parmix-cli --help\n";
    return 2;
  }
  return WithOutputChecked(RunCommand(*parsed, args), std::cerr);
}
