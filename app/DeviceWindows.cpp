/*
 * Picks a kind's window: the universal window for Universal, otherwise the Pt/thermocouple window
 * set up with the kind's PtTcKindOf value.
 */
#include "DeviceWindows.h"

#include "TKV73000Form.h"
#include "TPtTcForm.h"

#include "ptc/PtTcKind.h"

namespace parmix {

std::unique_ptr<QDialog> CreateDeviceWindow(DeviceKind kind, DeviceWindowHost& host)
{
  if (kind == DeviceKind::Universal)
    return std::make_unique<TKV73000Form>(host);
  return std::make_unique<TPtTcForm>(host, *PtTcKindOf(kind));
}

} // namespace parmix
