#pragma once
// A compare of a device with a configuration as a commissioning-record entry: before is the device
// as it was read, after the configuration it was compared with (left out when that is of another
// kind, as an entry holds one kind); the identity (firmware, serial number, tag) is the device's;
// it succeeded when both are equal. The caller adds the port.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "compare/DeviceComparison.h"
#include "record/CommissioningEntry.h"

#include <string>

namespace parmix {

CommissioningEntry CompareEntryOf(const DeviceComparison& comparison, std::string outcome, DeviceKind deviceKind,
                                  const TDeviceParams& device, DeviceKind otherKind, const TDeviceParams& other);

} // namespace parmix
