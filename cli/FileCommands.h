#pragma once
// The data-set file commands of parmix-cli: new, show, set. Each returns the exit status.
#include "CliArguments.h"
#include "reports/ProtocolTable.h"

#include <iosfwd>

namespace parmix::cli {

int NewCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int ShowCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int SetCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

// The protocol options for the command line: the chosen language, °C, its decimal separator.
ProtocolOptions CliProtocolOptions(const CliArguments& args);

} // namespace parmix::cli
