#pragma once
// The device commands of parmix-cli: ports, detect, read, write. Each returns the exit status.
#include "CliArguments.h"

#include <iosfwd>

namespace parmix::cli {

int PortsCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int DetectCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int ReadCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int WriteCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
