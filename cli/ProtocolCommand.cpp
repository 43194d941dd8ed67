/*
 * Turns one data-set file into a PDF protocol. It reads and checks the file, fills the protocol
 * settings from the arguments and the file (language, unit, decimal separator, file name, date,
 * origin), builds the content and writes it to the -o target. On success it prints the target's
 * name.
 */
#include "ProtocolCommand.h"

#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "ProtocolContent.h"
#include "ProtocolPdf.h"
#include "EnteredNumber.h"

#include <QFileInfo>

#include <ostream>
#include <string>

namespace parmix::cli {

int ProtocolCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  // Exactly one FILE and a non-empty -o are needed; anything else is a usage error with status 2.
  if (args.Positional.size() != 1 || args.Output.empty()) {
    err << UsageErrorText("protocol needs FILE and -o OUT.pdf", "protocol");
    return 2;
  }
  const std::string& path = args.Positional[0];
  const StoredDataSet stored = ReadStoredDataSet(path); // as the other file commands take it
  if (stored.Status != DataSetStatus::Ok) {
    err << Tr(stored.Message);
    if (!stored.Reason.empty())
      err << "\n" << path << ": " << stored.Reason;
    err << "\n";
    return 1;
  }
  ProtocolSettings settings;
  settings.Language = args.Language;
  // Any unit other than "F" gives Celsius.
  settings.Unit = args.Unit == "F" ? TempUnit::Fahrenheit : TempUnit::Celsius;
  settings.DecimalSeparator = DecimalSeparatorOfLanguage(args.Language);
  // The window's caption names the file it opened.
  settings.FileName = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
  settings.Date = Today();
  settings.Origin = OriginOfFile(path); // the window's protocol of this file names the same identity
  const ProtocolContent content = BuildProtocolContent(stored.Params, stored.Kind, settings);
  const QString target = QString::fromStdString(args.Output);
  const QString reason = WriteProtocolPdf(target, content);
  // An empty reason means the PDF was written. Otherwise the target and the reason go to err, and
  // the status is 1.
  if (!reason.isEmpty()) {
    err << args.Output << ": " << reason.toStdString() << "\n";
    return 1;
  }
  out << args.Output << "\n";
  return 0;
}

} // namespace parmix::cli
