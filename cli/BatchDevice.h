#pragma once
// The device work of a batch run, one whole operation at a time on the port: find out what is
// attached (its kind and serial number, from the identity and serial-number registers alone, so
// that waiting costs the line little), and write a point into it with the read-back.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "batch/BatchProgress.h"
#include "record/WriteEntry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace parmix::cli {

struct AttachedDevice {
  DeviceKind Kind = DeviceKind::Universal;
  std::uint32_t SerialNo = 0;
};

// The device on the port; nullopt when no device of this program's kinds answers (the port is
// missing, silent, or the device is foreign or special). The port is closed again, so that the
// next device may come on the same port.
std::optional<AttachedDevice> ReadAttachedDevice(const std::string& port);

struct PointWrite {
  // Verified, Written (not confirmed by the read-back) or Failed (also when the device works on its
  // DIP switches: only its tag was written, not the point's configuration)
  PointState State = PointState::Failed;
  std::string Text;                       // the outcome in the user's words (the failure, what differs)
  std::optional<WriteEntryParts> Entry;   // the commissioning record's entry; none when nothing was sent
  TDeviceParams Written;                  // what the device holds as far as known, for the protocol
};

// Writes the point's configuration into the device on the port and reads it back; refused (nothing
// written) when the device's firmware does not offer the settings.
PointWrite WritePoint(const std::string& port, DeviceKind kind, const TDeviceParams& params);

} // namespace parmix::cli
