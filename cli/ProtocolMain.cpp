// parmix-cli-protocol: the protocol command of parmix-cli as a program of its own, the only one that
// loads QtGui. parmix-cli runs it with its own arguments ("protocol FILE -o OUT.pdf ...").
#include "BatchSummaryPdf.h"
#include "CliArguments.h"
#include "OutputCheck.h"
#include "ProtocolCommand.h"
#include "QuietQtMessages.h"
#include "i18n/Localizer.h"

#include <QGuiApplication>
#include <QLocale>

#include <iostream>

using namespace parmix::cli;

int main(int argc, char* argv[])
{
  qputenv("QT_QPA_PLATFORM", "offscreen"); // painting needs no display
  InstallQuietQtMessages();
  const QGuiApplication app(argc, argv);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == kBatchSummaryMode) // parmix-cli batch run's summary
    return WithOutputChecked(BatchSummaryCommand(args, std::cout, std::cerr), std::cerr);
  std::string error;
  std::string command;
  const auto parsed = ParseArguments(args, QLocale::system().name().toStdString(), error, &command);
  if (!parsed) {
    std::cerr << UsageErrorText(error, command);
    return 2;
  }
  if (parsed->Command != "protocol") {
    std::cerr << "parmix-cli-protocol writes protocols only: parmix-cli protocol FILE -o OUT.pdf\n";
    return 2;
  }
  parmix::AppLocalizer().SetLanguage(parsed->Language);
  return WithOutputChecked(ProtocolCommand(*parsed, std::cout, std::cerr), std::cerr);
}
