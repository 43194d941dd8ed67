#pragma once
// Where an installed program finds what it ships besides itself. On Linux the help pages are in
// <prefix>/share/parmix/help while the program is <prefix>/bin/parmix; a build and the Windows
// installer keep them in "help" next to the program, where the help system looks by itself.
#include <QString>

namespace parmix {

// The installed help folder for a program in programDir; empty when programDir has a "help"
// folder of its own or there are no installed pages.
QString InstalledHelpRoot(const QString& programDir);

} // namespace parmix
