#pragma once
// Which device window a data-set file belongs to, told from bytes 3 (type) and 4 (variant) alone;
// the selection window asks this before it opens the window that reads the file.
#include "DeviceKind.h"
#include "i18n/ResourceString.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace parmix {

inline constexpr std::size_t kFileKindHeadBytes = 10; // the selection window reads no more

// The last device-table row whose type and variant codes equal bytes 3 and 4 of the head; bytes
// beyond the head count as 0xFF, so a head of 4 bytes or fewer names no kind.
std::optional<DeviceKind> DeviceKindOfFileHead(std::span<const std::uint8_t> head);

enum class FileKindStatus {
  Found,     // Kind holds the device kind
  ReadError, // the file cannot be opened or read
  NoKind,    // the file names no known device kind
};

struct FileKindResult {
  FileKindStatus Status = FileKindStatus::NoKind;
  std::optional<DeviceKind> Kind;
  std::string Reason; // why the file could not be read (ReadError), in the system's words

  // The device-table row, -1 for none.
  int row() const { return Kind ? static_cast<int>(*Kind) : -1; }
};

FileKindResult FileDeviceKind(const std::filesystem::path& path);

// The selection window's message for a file it cannot route: main.rsfehlerbeimlesenderda for
// ReadError, main.rsdateifehlerhaft for NoKind; Found gives an empty Id and text.
ResourceString FileKindMessage(FileKindStatus status);

} // namespace parmix
