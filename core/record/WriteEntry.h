#pragma once
// What the commissioning record keeps of a write into a device: whether anything reached the
// device, the configuration before (the device's own, as last read from that very device, when the
// writer holds it) and after (the read-back; what was sent when every request was confirmed but
// nothing was read back; unknown after a write that stopped part-way), and the outcome in words.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "session/TransferReport.h"

#include <optional>
#include <string>

namespace parmix {

struct WriteEntryParts {
  bool Succeeded = false;
  std::string Outcome;
  std::optional<TDeviceParams> Before;
  std::optional<TDeviceParams> After;
};

// Nothing when no write request went out (the device was refused, not found, or the write was
// refused before it began): such a write changed no device. failureText is what the user was shown.
std::optional<WriteEntryParts> WriteEntryOf(const TransferReport& report, const TDeviceParams& sent,
                                            const std::optional<TDeviceParams>& lastDeviceRead,
                                            const std::string& failureText);

} // namespace parmix
