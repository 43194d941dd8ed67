// parmix-cli: data-set files and the attached transmitter from the command line.
#include "CliArguments.h"
#include "CodesCommand.h"
#include "DeviceCommands.h"
#include "FileCommands.h"
#include "ProtocolProgram.h"
#include "WatchCommand.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QLocale>

#include <iostream>

using namespace parmix::cli;

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    args.emplace_back(argv[i]);
  if (CommandOf(args) == "watch") // its own options (--interval, --csv), before or after the command
    return WatchCommand(CommandFirst(args), QLocale::system().name().toStdString(), std::cout, std::cerr);
  std::string error;
  const auto parsed = ParseArguments(args, QLocale::system().name().toStdString(), error);
  if (!parsed) {
    std::cerr << error << "\n" << UsageText();
    return 2;
  }
  parmix::AppLocalizer().SetLanguage(parsed->Language);

  const std::string& command = parsed->Command;
  if (command.empty()) {
    std::cerr << "no command given\n" << UsageText();
    return 2;
  }
  if (command == "help") {
    std::cout << UsageText();
    return 0;
  }
  if (command == "version") {
    std::cout << "parmix-cli " PARMIX_VERSION "\n";
    return 0;
  }
  if (command == "new")
    return NewCommand(*parsed, std::cout, std::cerr);
  if (command == "show")
    return ShowCommand(*parsed, std::cout, std::cerr);
  if (command == "set")
    return SetCommand(*parsed, std::cout, std::cerr);
  if (command == "protocol") // painted by a program of its own, the only one that needs QtGui
    return RunProtocolProgram(std::cerr);
  if (command == "codes")
    return CodesCommand(*parsed, std::cout, std::cerr);
  if (command == "ports")
    return PortsCommand(*parsed, std::cout, std::cerr);
  if (command == "detect")
    return DetectCommand(*parsed, std::cout, std::cerr);
  if (command == "read")
    return ReadCommand(*parsed, std::cout, std::cerr);
  if (command == "write")
    return WriteCommand(*parsed, std::cout, std::cerr);
  std::cerr << "unknown command \"" << command << "\"\n" << UsageText();
  return 2;
}
