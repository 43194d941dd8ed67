#pragma once
// The read-back after a write: which fields the write set, what the device must give back for them,
// and where it gives back something else.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "compare/RecordComparison.h"

#include <cstdint>
#include <vector>

namespace parmix {

// The fields a whole write sets, in record order: the tag; unless the device works on its DIP
// switches, the input range, output and error behaviour, and for the universal kind the cold
// junction, the line resistance, the editable characteristic and (firmware 0x200 and later) the
// adjustable output range.
std::vector<const RecordField*> FieldsWrittenBy(DeviceKind kind, std::uint16_t firmware, bool dipMode);

// The record as a device that took the write gives it back: the tag without the blanks that pad it
// on the line, the characteristic as its register block carries it (points past the end marker read
// as the marker, X as its low 16 bits).
TDeviceParams ExpectedReadBack(DeviceKind kind, const TDeviceParams& sent);

// The written fields whose read-back differs from what was sent: Left the device's value, Right the
// intended one.
std::vector<FieldDifference> VerifyWrite(DeviceKind kind, const TDeviceParams& sent, const TDeviceParams& readBack,
                                         bool dipMode);

} // namespace parmix
