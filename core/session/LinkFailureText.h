#pragma once
// Why a detection or a transfer failed, in the user's language: the one text the transfer window,
// the port window's connection test and parmix-cli all show. A silent device is named with the port
// and the line settings and followed by what to check (wiring, power, adapter); a device that
// answers wrongly (garbled, from another address, an exception) is told apart from silence; a port
// that cannot be used says why (PortErrorMessage).
#include "modbus/ModbusMaster.h"
#include "session/TransferReport.h"

#include <string>

namespace parmix {

// The failure text of report, whose transfer ran on port (the name as the user chose it).
std::string LinkFailureText(const TransferReport& report, const std::string& port);

// Takes into report what the master knows of the failure as the transfer ended: its port failure
// (when the transfer found no port or no answer) and what came back wrongly to its last request.
void TakeLinkState(TransferReport& report, const ModbusMaster& master);

} // namespace parmix
