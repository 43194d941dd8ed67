#pragma once
// The end of a command: what it printed must have reached standard output. A full disk, a closed
// pipe or /dev/full would otherwise go unnoticed with status 0.
#include <iosfwd>

namespace parmix::cli {

// Flushes out; when it could not be written says so on err (with the system's reason) and returns
// false.
bool OutputWritten(std::ostream& out, std::ostream& err);

// Flushes standard output; when it could not be written says so on err and returns 1 (or the
// command's own failure status), else the status unchanged.
int WithOutputChecked(int status, std::ostream& err);

} // namespace parmix::cli
