#pragma once
// parmix-cli ports: the serial ports present, each with what identifies it (stable name,
// description, manufacturer, serial number, USB vendor and product id), as text or JSON.
#include "CliArguments.h"

#include <iosfwd>

namespace parmix::cli {

int PortsCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
