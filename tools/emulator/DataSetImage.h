#pragma once
// A small reader of data-set files (.dat), just enough to give the emulator a configuration:
// 273 bytes (payload 268, with the adjustable output range) or 265 bytes (payload 260), little-endian,
// version byte 1, CRC-16/ARC over everything before the last two bytes, kind in bytes 3 and 4.
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace parmix::emulator {

struct DataSetImage {
  DeviceKind kind = DeviceKind::Universal;
  // Every field the file stores; the others keep the defaults of the kind.
  TDeviceParams params;
  bool hasOutputRange = false; // the 268-byte payload, which ends with OutAnfang and OutEnde
};

// On failure returns no value and says why in error.
std::optional<DataSetImage> ParseDataSetImage(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<DataSetImage> ReadDataSetImage(const std::string& path, std::string& error);

} // namespace parmix::emulator
