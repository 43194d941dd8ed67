#pragma once
// Paths crossing between Qt and the core. A QString path becomes a std::filesystem::path through
// UTF-16 on Windows and through the file system's own bytes elsewhere, never through the C++
// library's locale conversion, which refuses "ü" or "é" under the default "C" locale.
#include <QString>

#include <filesystem>

namespace parmix {

std::filesystem::path PathFromQString(const QString& path);
QString QStringFromPath(const std::filesystem::path& path);

} // namespace parmix
