#pragma once
// The file access the data-set code needs: read the start of a file, replace a file atomically.
// Only regular files (or symbolic links to one) are read or written: a FIFO, a device node or a
// folder is refused at once, never waited on and never replaced.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace parmix {

// The first bytes of a file, at most maxBytes of them; nullopt when it cannot be opened or read, or
// is no regular file. reason (when given) then receives the system's reason, e.g. "No such file or
// directory" or "not a regular file".
std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes,
                                                        std::string* reason = nullptr);

// Writes bytes to the file atomically: a temporary file in the target's folder is written, flushed
// to disk and renamed over the target, so a reader sees either the old or the new file.
//   - a symbolic link is followed and its final target replaced; the link stays;
//   - an existing file keeps its permissions (and its owner and group where the system allows);
//   - a read-only file, and anything that is not a regular file, is refused and left as it is;
//   - the temporary file cannot outlive the process where the system offers such files (Linux);
//     elsewhere temporaries that an interrupted save of the same target left are removed.
// On failure the target is left as it was, no temporary file stays, the result is false and reason
// (when given) receives the system's reason.
bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string* reason = nullptr);

// Removes the hidden temporaries (".NAME.<pid>-<hex>.tmp" beside the file a link chain ends in) that
// a save of this file left when its process was killed between naming its temporary and renaming
// it; a temporary whose process still runs is left alone. Every save does this first; opening a
// file does it too, so a killed save leaves nothing behind once the file is used again.
void RemoveStaleTemporariesOf(const std::filesystem::path& path);

// The path as UTF-8 text for messages.
std::string PathText(const std::filesystem::path& path);

} // namespace parmix
