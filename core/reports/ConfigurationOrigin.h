#pragma once
// Where the configuration a window shows came from: read from a device, or opened from a data-set
// file. The protocol prints the serial number and firmware of that origin, and says where the
// configuration came from. A window's record cannot say it alone: opening a file keeps the attached
// device's firmware in the record (the editor offers what that device can do), so after a device
// read and then a file the record holds the device's firmware beside the file's settings.
#include "DeviceParams.h"
#include "LocalDateTime.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace parmix {

struct ConfigurationOrigin {
  enum class Source { Record, Device, File };
  Source From = Source::Record; // Record: nothing read or opened yet; the record's identity stands
  std::uint32_t SerialNo = 0;
  std::uint16_t Firmware = 0;
  std::string FileName; // File: the file's name without its folder
  LocalDateTime ReadAt;  // Device: when the read completed
  // Device: the configuration was written into the device, read back and kept as this entry of the
  // commissioning record (0: none).
  std::int64_t RecordEntry = 0;
};

// The identity of the configuration a device read returned, read at the given time (now when the
// window calls it as the read completes).
ConfigurationOrigin OriginOfDeviceRead(const TDeviceParams& read, const LocalDateTime& at = LocalNow());

// The identity stored in a data-set file with its settings. A file that cannot be read leaves the
// record's identity standing (Source::Record).
ConfigurationOrigin OriginOfFile(const std::filesystem::path& file);

// The record with the origin's serial number and firmware, as the protocol prints it.
TDeviceParams WithIdentityOf(const TDeviceParams& record, const ConfigurationOrigin& origin);

} // namespace parmix
