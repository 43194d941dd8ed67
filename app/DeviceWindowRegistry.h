#pragma once
// Which window opens for a device kind. The device windows live in their own libraries, which
// build on this one; the program (main) and the tests register them here, and the selection
// window asks for one when the user opens a kind. A kind without a registered window gets the
// placeholder window.
//
//   RegisterDeviceWindow(DeviceKind::Universal, [](TCoreForm& core) { return std::make_unique<TKV73000Form>(core); });
#include "DeviceKind.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace parmix {

class TCoreForm;

using DeviceWindowFactory = std::function<std::unique_ptr<QDialog>(TCoreForm& core)>;

// Replaces the window of a kind; an empty factory removes it.
void RegisterDeviceWindow(DeviceKind kind, DeviceWindowFactory factory);
// A new window of that kind, or nullptr when none is registered.
std::unique_ptr<QDialog> CreateDeviceWindow(DeviceKind kind, TCoreForm& core);

} // namespace parmix
