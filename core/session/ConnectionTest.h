#pragma once
// The communication settings window's connection test: the identity read on the chosen port, then
// the device's serial number, as one operation of the session; and what the window shows of it.
#include "session/LinkOperation.h"
#include "session/TransferReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace parmix {

struct ConnectionTestResult {
  // Succeeded once the device told its identity (Identity, Kind when it is one of the three);
  // otherwise why not, as for a transfer.
  TransferReport Report;
  // The serial number, unless the device refused to tell it.
  std::optional<std::uint32_t> SerialNumber;
};

// Reads the identity into identity (steps 1-4), then the serial number (step 5); bounded like the
// detection. Take the master's state into the result (TakeLinkState) before showing a failure.
std::unique_ptr<LinkOperation> MakeConnectionTestOperation(DeviceIdentity& identity,
                                                           std::function<void(const ConnectionTestResult&)> done);

// "Device found on /dev/ttyUSB0:" with its kind, firmware and serial number on lines of their own,
// or the failure text of LinkFailureText.
std::string ConnectionTestText(const ConnectionTestResult& result, const std::string& port);

} // namespace parmix
