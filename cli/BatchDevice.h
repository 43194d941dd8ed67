#pragma once
// The device work of a batch run, one whole operation at a time on the port: read what is attached
// (its kind, serial number and configuration), and write a point into it with the read-back.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "batch/BatchProgress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix::cli {

struct AttachedDevice {
  DeviceKind Kind = DeviceKind::Universal;
  std::uint32_t SerialNo = 0;
  TDeviceParams Configuration; // as read, the record's "before"
};

// The device on the port, read whole; nullopt when no device of this program's kinds answers (the
// port is missing, silent, or the device is foreign). The port is closed again, so that the next
// device may come on the same port.
std::optional<AttachedDevice> ReadAttachedDevice(const std::string& port);

struct PointWrite {
  PointState State = PointState::Failed; // Verified, Written (not confirmed by the read-back) or Failed
  TDeviceParams Written;                 // what the device holds now as far as known: the read-back, else what was sent
  bool WriteStarted = false;             // something may have reached the device
  std::string Text;                      // the outcome in the user's words (the failure, what differs)
};

// Writes the point's configuration into the device on the port and reads it back; refused (nothing
// written) when the device's firmware does not offer the settings.
PointWrite WritePoint(const std::string& port, DeviceKind kind, const TDeviceParams& params);

} // namespace parmix::cli
