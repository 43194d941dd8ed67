#pragma once
// Why a transfer failed, as the transfer window and the command-line tool tell it, chosen by the
// record's LoadStatus: 1 communication error, 2 special device, anything else an unknown device.
#include <string>
#include <string_view>

namespace parmix {

// lineBreak separates the two lines of the unknown-device text ("\r\n" in a window, "\n" on a terminal).
std::string LoadStatusText(int loadStatus, std::string_view lineBreak);

} // namespace parmix
