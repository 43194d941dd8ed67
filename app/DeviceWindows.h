#pragma once
// The device window each kind opens: the universal window for the KV 73000, the Pt/thermocouple
// window for the KV 73200 and the KV 73800.
#include "DeviceKind.h"

#include <memory>

class QDialog;

namespace parmix {

class DeviceWindowHost;

std::unique_ptr<QDialog> CreateDeviceWindow(DeviceKind kind, DeviceWindowHost& host);

} // namespace parmix
