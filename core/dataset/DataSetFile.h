#pragma once
// Data-set files (.dat): a versioned, checksummed little-endian image of most of the device record.
//
//   byte 0       format version, 1
//   bytes 1-2    payload length: 268 for the universal transmitter (260 in older universal files),
//                260 for the Pt and thermocouple transmitters
//   payload      HdrType, HdrVariant (the kind of the data), ... KlPunkte [, OutAnfang, OutEnde]
//   last 2       CRC-16/ARC over everything before it, low byte first
//
// The image functions are pure; ReadDataSet/WriteDataSet add the file access around them.
#include "DataSetStatus.h"
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace parmix {

inline constexpr std::uint8_t kDataSetVersion = 1;
inline constexpr std::size_t kUniversalPayloadLength = 268;
inline constexpr std::size_t kShortPayloadLength = 260; // Pt, thermocouple and older universal files
inline constexpr std::size_t kDataSetFrameBytes = 5;    // version, length, checksum
inline constexpr std::size_t kDataSetReadLimit = 1024;  // a reader never looks further into a file

// The payload length written for a kind: 268 for the universal transmitter, else 260.
std::size_t DataSetPayloadLength(DeviceKind kind);

// Whether the image is a whole data set as this program seals one (its length field matches its
// size, its checksum is right), whatever the layout and kind it holds.
bool IsSealedDataSet(std::span<const std::uint8_t> image);

// The file image of the record: every stored field exactly as the record holds it (header bytes,
// serial number, firmware and the string bytes after their used length included).
std::vector<std::uint8_t> BuildDataSetImage(const TDeviceParams& params, DeviceKind kind);

// Checks an image in the order size, checksum, version, kind and applies it to the record of the
// given kind. On Ok the configuration fields are taken over with the serial number and device text
// of the device they were read from, PcMode := 1 and LoadStatus := 1; the kind bytes, firmware words
// (what the attached device offers) and SpareLong2 of the record stay. On WrongKind only LoadStatus
// changes (to 0); on every other failure nothing changes.
DataSetStatus ApplyDataSetImage(std::span<const std::uint8_t> image, DeviceKind kind, TDeviceParams& params);

// Reads at most kDataSetReadLimit bytes of the file and applies them as ApplyDataSetImage does. A file
// that cannot be read, or is no regular file, is a ReadError; reason (when given) then receives why.
// A file that was read also loses the temporaries a killed save of it left (RemoveStaleTemporariesOf).
DataSetStatus ReadDataSet(const std::filesystem::path& path, DeviceKind kind, TDeviceParams& params,
                          std::string* reason = nullptr);

// Writes the image of the record. The target is replaced atomically (ReplaceFileAtomically: links are
// written through, permissions kept, read-only files and anything but a regular file refused), so a
// failed save leaves the previous file as it was; reason (when given) then receives why.
DataSetStatus WriteDataSet(const std::filesystem::path& path, const TDeviceParams& params, DeviceKind kind,
                           std::string* reason = nullptr);

} // namespace parmix
