#pragma once
// The JSON documents of parmix-cli about a transmitter: a data set (show of a file, read of a
// device: one shape, the device's document only adds its "device" member) and a device's identity
// (detect). Codes stand beside their readable names in the chosen language ("Sensor": 1,
// "SensorText": "Pt 100"). The README describes the shape ("JSON").
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "JsonObject.h"
#include "device/Identity.h"

#include <optional>
#include <string>

namespace parmix::cli {

// The identity as detect prints it, without "format".
JsonObject IdentityObject(const DeviceIdentity& identity);

// The data set: "format", "kind", "KindText", the fields the kind's file stores with the readable
// names of their codes, "DipWord"; with identity (a device read) also "device": the identity and
// the fields only a device holds (PcMode, Info20, SpareLong, the DIP block).
JsonObject RecordObject(const TDeviceParams& params, DeviceKind kind, const DeviceIdentity* identity);

} // namespace parmix::cli
