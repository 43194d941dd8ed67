#pragma once
// The register chains that read a whole configuration from a transmitter and write it back. Each
// answer is handled according to the step code: decode what it holds into the record and name the
// next request. The device link sends the requests one at a time; the windows and the command-line
// tool call these functions rather than copy them.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "sensors/SensorCatalogue.h"
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"

#include <span>

namespace parmix {

// Before a device read: the identity part of the record is reset (the universal kind also resets
// the adjustable output range).
void ResetForDeviceRead(TDeviceParams& params, DeviceKind kind);

// After the identity read: copies the identity into the record and sets LoadStatus for a device the
// kind does not accept (0 other kind, 2 special device). Returns whether the chain may start.
bool TakeIdentity(DeviceKind kind, const DeviceIdentity& identity, TDeviceParams& params);

// Read chain: 20 -> 6 -> 2 -> 21 -> 3 -> 4 -> (18, universal only) -> 22 -> 23 -> 5 -> 24.
ChainAction StartRead();
ChainAction HandleReadResponse(DeviceKind kind, int step, const ResponseFrame& answer, TDeviceParams& params);

// Write chain, universal: 7 -> 8 -> 9 -> 10 -> 11 -> 25 -> 12 -> 13; Pt and thermocouple:
// 7 -> 9 -> 10 -> 11 -> 12 -> 13. A device on its DIP switches (devicePcMode != 1) gets the tag only.
ChainAction StartWrite(const TDeviceParams& params);
ChainAction HandleWriteResponse(DeviceKind kind, int step, const ResponseFrame& answer, const TDeviceParams& params,
                                std::uint8_t devicePcMode, std::uint32_t timestamp);

} // namespace parmix
