/*
 * Turns a device comparison into a Compare entry that keeps the compared configuration only when
 * it is of the device's kind.
 */
#include "record/CompareEntry.h"

namespace parmix {

CommissioningEntry CompareEntryOf(const DeviceComparison& comparison, std::string outcome, DeviceKind deviceKind,
                                  const TDeviceParams& device, DeviceKind otherKind, const TDeviceParams& other)
{
  CommissioningEntry entry = MakeEntry(RecordOperation::Compare, comparison.Equal(), std::move(outcome), deviceKind,
                                       &device, otherKind == deviceKind ? &other : nullptr);
  // MakeEntry took the identity from the other side when that was present, so it is set back to
  // the device's.
  entry.Firmware = device.Firmware;
  entry.SerialNo = device.SerialNo;
  entry.Tag = device.MessStelle.text();
  return entry;
}

} // namespace parmix
