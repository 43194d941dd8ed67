#pragma once
// parmix-cli protocol runs parmix-cli-protocol, the program that paints the PDF: only that one loads
// QtGui, so every other command starts without the toolkit's graphics libraries.
#include <iosfwd>

namespace parmix::cli {

// Runs the protocol program with this program's own arguments, its output going straight to this
// program's stdout and stderr; returns its exit status. When it cannot be found or started, says so on
// err and returns 1.
int RunProtocolProgram(std::ostream& err);

} // namespace parmix::cli
