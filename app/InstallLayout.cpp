/*
 * Finds the help folder under share next to bin, unless the program folder has its own help
 * folder.
 */
#include "InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace parmix {

QString InstalledHelpRoot(const QString& programDir)
{
  if (QFileInfo(programDir + QStringLiteral("/help")).isDir())
    return {};
  // For example, "/usr/bin" becomes "/usr/share/parmix/help".
  const QString installed = QDir::cleanPath(programDir + QStringLiteral("/../share/parmix/help"));
  return QFileInfo(installed).isDir() ? installed : QString();
}

} // namespace parmix
