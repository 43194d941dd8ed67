#include "ProtocolProgram.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <ostream>

namespace parmix::cli {
namespace {

// Where the protocol program is: beside this program in the build tree, or where the installation
// puts it relative to this program's folder. Only this program's own location counts, never the
// environment or the command line.
QString ProtocolProgramPath()
{
  const QDir here(QCoreApplication::applicationDirPath());
  const QString name = QStringLiteral(PARMIX_CLI_PROTOCOL_NAME);
  const QString installed = here.filePath(QStringLiteral(PARMIX_CLI_PROTOCOL_RELATIVE_DIR "/") + name);
  for (const QString& candidate : {here.filePath(name), installed})
    if (QFileInfo(candidate).isExecutable())
      return QDir::cleanPath(candidate);
  return QDir::cleanPath(installed);
}

} // namespace

int RunProtocolProgram(std::ostream& err)
{
  const QString program = ProtocolProgramPath();
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.start(program, QCoreApplication::arguments().mid(1)); // an argument list: no shell sees it
  if (!process.waitForStarted(-1) || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit) {
    err << FormatText(Tr(rs::cli::rsprotokollprogramm), {program.toStdString(), process.errorString().toStdString()})
        << "\n";
    return 1;
  }
  return process.exitCode();
}

} // namespace parmix::cli

namespace parmix::cli {

std::string RunProtocolProgram(const std::vector<std::string>& arguments)
{
  const QString program = ProtocolProgramPath();
  QStringList list;
  for (const std::string& a : arguments)
    list << QString::fromStdString(a);
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, list);
  if (!process.waitForStarted(-1) || !process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
    return FormatText(Tr(rs::cli::rsprotokollprogramm), {program.toStdString(), process.errorString().toStdString()});
  if (process.exitCode() != 0)
    return QString::fromUtf8(process.readAll()).trimmed().toStdString();
  return {};
}

} // namespace parmix::cli
