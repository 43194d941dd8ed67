#pragma once
// The local queue of entries that could not be stored (database unreachable, locked, of a newer
// schema): one file, replaced atomically on every change, so a crash leaves the old queue or the
// new one, never a torn one.
//
//   "PXQ1", entry count (u32), per entry: every field, texts and images as u32 length + bytes,
//   numbers little-endian; CRC-16/ARC of everything before it, low byte first.
#include "record/CommissioningEntry.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace parmix {

std::vector<std::uint8_t> EncodePendingEntries(const std::vector<CommissioningEntry>& entries);
// nullopt for bytes that are no whole queue (damaged or cut short).
std::optional<std::vector<CommissioningEntry>> DecodePendingEntries(std::span<const std::uint8_t> bytes);

// The queued entries; an absent file is an empty queue. A file that cannot be read or is damaged
// gives nullopt and the reason.
std::optional<std::vector<CommissioningEntry>> LoadPendingEntries(const std::filesystem::path& path, std::string* reason);
// Replaces the queue file (an empty queue removes it). False and the reason when that fails.
bool SavePendingEntries(const std::filesystem::path& path, const std::vector<CommissioningEntry>& entries,
                        std::string* reason);

} // namespace parmix
