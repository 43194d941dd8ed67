#pragma once
// The readable text of a record for the terminal: the protocol rows and the DIP switch positions.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "reports/ProtocolTable.h"

#include <string>

namespace parmix::cli {

std::string RecordText(const TDeviceParams& params, DeviceKind kind, const ProtocolOptions& options);

// "S1: 1 0 0 1 0 0 0 0 0 0" style switch rows (switch 1 first, 1 = on), or the PC-mode note when the
// settings cannot be made with the switches.
std::string DipSwitchText(std::uint32_t dipWord, DeviceKind kind);

} // namespace parmix::cli
