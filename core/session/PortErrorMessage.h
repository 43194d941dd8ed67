#pragma once
// The one place that turns a port failure into words for the user, in the current language: the
// windows and parmix-cli both show this text (through LinkFailureText for a whole transfer).
#include "modbus/LinkError.h"

#include <string>

namespace parmix {

// The failure naming the port, the system's reason on a line of its own, then what to check: that
// the adapter is plugged in, to choose the adapter's port, to close the other program holding the
// port, or, for a port the user may not open on Linux, to join the group that owns the device file.
std::string PortErrorMessage(const LinkError& error);

} // namespace parmix
