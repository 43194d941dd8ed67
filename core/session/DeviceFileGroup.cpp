/*
 * Finds, through POSIX stat and getgrgid_r, the group that owns a device file and may read and
 * write it. On other platforms the answer is always none.
 */
#include "session/DeviceFileGroup.h"

#if defined(__unix__) || defined(__APPLE__)
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <vector>
#endif

namespace parmix {

std::optional<std::string> DeviceFileGroup(const std::string& path)
{
#if defined(__unix__) || defined(__APPLE__)
  struct stat info {};
  // An empty path or a failed stat gives none.
  if (path.empty() || ::stat(path.c_str(), &info) != 0)
    return std::nullopt;
  // Joining the group helps only when its members may read and write; root's group is no advice.
  if (info.st_gid == 0 || (info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP))
    return std::nullopt;
  // sysconf may report no limit (-1), so 4096 bytes is the starting size.
  long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 4096));
  struct group entry {};
  struct group* found = nullptr;
  // getgrgid_r returns ERANGE while the buffer is too small, so the size doubles until the entry
  // fits.
  while (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
    buffer.resize(buffer.size() * 2);
  // A group id with no entry in the group database is reported as its number.
  if (found == nullptr || found->gr_name == nullptr)
    return std::to_string(info.st_gid);
  return std::string(found->gr_name);
#else
  (void)path;
  return std::nullopt;
#endif
}

} // namespace parmix
