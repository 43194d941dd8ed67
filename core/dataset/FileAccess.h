#pragma once
// The file access the data-set code needs: read the start of a file, replace a file atomically.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace parmix {

// The first bytes of a file, at most maxBytes of them; nullopt when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes);

// Writes bytes to a uniquely named temporary file beside the target, flushes it to disk and renames
// it over the target. On any failure the temporary file is removed, the target is left as it was and
// the result is false.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace parmix
