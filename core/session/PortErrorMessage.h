#pragma once
// The one place that turns a link failure into words for the user, in the current language: the
// windows and parmix-cli both show this text.
#include "modbus/LinkError.h"

#include <string>

namespace parmix {

// The failure, then the system's reason on a line of its own; for a port the user may not open on
// Linux, also how to get access (the dialout group).
std::string PortErrorMessage(const LinkError& error);

} // namespace parmix
