#pragma once
// Which group of users may open a device file: on Linux a serial adapter belongs to a group
// (dialout on Debian, uucp on Arch, ...) whose members may read and write it.
#include <optional>
#include <string>

namespace parmix {

// The name of the group that owns the file at path when that group may read and write it (the
// superuser's group aside); none when it may not, the file cannot be examined, or the system has
// no such groups (Windows).
std::optional<std::string> DeviceFileGroup(const std::string& path);

} // namespace parmix
