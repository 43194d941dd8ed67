/*
 * Converts paths between QString and std::filesystem::path in both directions, through wide
 * strings on Windows and through QFile's file-name encoding elsewhere.
 */
#include "FilePaths.h"

#include <QFile>

namespace parmix {

std::filesystem::path PathFromQString(const QString& path)
{
#ifdef _WIN32
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString QStringFromPath(const std::filesystem::path& path)
{
#ifdef _WIN32
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

} // namespace parmix
