#pragma once
// Whole device operations run to their end in a local event loop, for callers with nothing else to
// do meanwhile: parmix-cli, the benchmark and tests. Windows never wait like this; they start the
// operation on the session and carry on when it reports.
#include "ModbusLink.h"
#include "session/DeviceOperations.h"

#include <functional>
#include <optional>

namespace parmix {

// The identity read into link.session().Identity(); whether it completed.
bool DetectToEnd(ModbusLink& link);
TransferReport ReadToEnd(ModbusLink& link, std::optional<DeviceKind> kind, const TDeviceParams& start);
TransferReport WriteToEnd(ModbusLink& link, DeviceKind kind, const TDeviceParams& params,
                          std::function<void()> onDipMode = {}, std::function<bool(const TDeviceParams&)> approve = {},
                          WriteVerify verify = {});

} // namespace parmix
