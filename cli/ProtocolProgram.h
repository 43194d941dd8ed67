#pragma once
// parmix-cli protocol runs parmix-cli-protocol, the program that paints the PDF: only that one loads
// QtGui, so every other command starts without the toolkit's graphics libraries.
#include <iosfwd>
#include <string>
#include <vector>

namespace parmix::cli {

// Runs the protocol program with this program's own arguments, its output going straight to this
// program's stdout and stderr; returns its exit status. When it cannot be found or started, says so on
// err and returns 1.
int RunProtocolProgram(std::ostream& err);

// Runs the protocol program with the given arguments and collects what it prints; returns an error
// text (the program's own message, or why it could not be started), empty when it succeeded.
std::string RunProtocolProgram(const std::vector<std::string>& arguments);

} // namespace parmix::cli
