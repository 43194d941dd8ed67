#include "FileAccess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#if (defined(__unix__) || defined(__APPLE__)) && !defined(PARMIX_PORTABLE_FILE_ACCESS)
#define PARMIX_POSIX_FILE_ACCESS 1
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <fstream>
#endif

namespace parmix {
namespace fs = std::filesystem;

namespace {

constexpr const char* kNotRegularFile = "not a regular file";
constexpr const char* kReadOnlyFile = "the file is read-only";
constexpr int kMaxLinkDepth = 40;

void SetReason(std::string* reason, std::string text)
{
  if (reason != nullptr)
    *reason = std::move(text);
}

std::string SystemReason(int error) { return std::generic_category().message(error); }
std::string SystemReason(std::errc error) { return std::make_error_code(error).message(); }

fs::path FolderOf(const fs::path& target) { return target.parent_path().empty() ? fs::path(".") : target.parent_path(); }

// The path a chain of symbolic links finally names; the file there need not exist yet.
std::optional<fs::path> FinalTarget(const fs::path& path, std::string* reason)
{
  fs::path current = path;
  for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(current, error);
    if (status.type() == fs::file_type::not_found || (!error && !fs::is_symlink(status)))
      return current;
    if (error) {
      SetReason(reason, error.message());
      return std::nullopt;
    }
    const fs::path link = fs::read_symlink(current, error);
    if (error) {
      SetReason(reason, error.message());
      return std::nullopt;
    }
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  SetReason(reason, SystemReason(std::errc::too_many_symbolic_link_levels));
  return std::nullopt;
}

// The name prefix and suffix of the temporary files beside a target: ".F.dat." ... ".tmp".
std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string TemporaryName(const fs::path& target, long processId, std::uint64_t random)
{
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, "%ld-%016llx", processId, static_cast<unsigned long long>(random));
  return TemporaryPrefix(target) + suffix + std::string(kTemporarySuffix);
}

std::uint64_t RandomNumber()
{
  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  return random();
}

// The process id in a temporary name of the target, -1 when the name is no such temporary.
long TemporaryOwner(const std::string& name, const fs::path& target)
{
  const std::string prefix = TemporaryPrefix(target);
  if (name.size() <= prefix.size() + kTemporarySuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - kTemporarySuffix.size(), kTemporarySuffix.size(), kTemporarySuffix) != 0)
    return -1;
  long owner = 0;
  std::size_t i = prefix.size();
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
    owner = owner * 10 + (name[i] - '0');
  return i > prefix.size() && i < name.size() && name[i] == '-' ? owner : -1;
}

#ifdef PARMIX_POSIX_FILE_ACCESS

// Closes a POSIX descriptor when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  void reset(int fd = -1)
  {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = fd;
  }
  // Closes now and reports whether the close succeeded (a delayed write error shows up here).
  bool close()
  {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

int OpenRetrying(const char* name, int flags, mode_t mode = 0)
{
  int fd = -1;
  do
    fd = ::open(name, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      if (written == 0)
        errno = EIO;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

bool ProcessIsGone(long processId) { return ::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH; }

// Temporaries of this target left by saves that were interrupted (their process has ended).
void RemoveStaleTemporaries(const fs::path& target)
{
  std::error_code error;
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
    const long owner = TemporaryOwner(it->path().filename().string(), target);
    if (owner > 0 && owner != static_cast<long>(::getpid()) && ProcessIsGone(owner)) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

// Gives the new file the mode, owner and group of the file it replaces; an owner the process may not
// set is left as it is.
void TakeOwnerAndMode(int fd, const struct stat& previous)
{
  if (::fchown(fd, previous.st_uid, previous.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), previous.st_gid) != 0) {
    // Neither owner nor group may be set: the file keeps the user's.
  }
  ::fchmod(fd, previous.st_mode & 07777);
}

bool WriteAndSync(int fd, std::span<const std::uint8_t> bytes, const struct stat* previous)
{
  if (previous != nullptr)
    TakeOwnerAndMode(fd, *previous);
  return WriteAll(fd, bytes) && ::fsync(fd) == 0;
}

// Writes the bytes to a new file in the target's folder and gives it a temporary name there, ready to
// be renamed over the target. Where the system has unnamed files (O_TMPFILE) the data are written
// before the file has a name, so an interrupted save leaves nothing behind.
std::optional<fs::path> WriteTemporary(const fs::path& target, std::span<const std::uint8_t> bytes,
                                       const struct stat* previous, std::string* reason)
{
  const fs::path folder = FolderOf(target);
#ifdef O_TMPFILE
  {
    // 0666: the saved file gets the permissions of any file the user creates.
    Descriptor file(OpenRetrying(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (file.valid()) {
      if (!WriteAndSync(file.get(), bytes, previous)) {
        SetReason(reason, SystemReason(errno));
        return std::nullopt;
      }
      const std::string handle = "/proc/self/fd/" + std::to_string(file.get());
      for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path name = folder / TemporaryName(target, static_cast<long>(::getpid()), RandomNumber());
        if (::linkat(AT_FDCWD, handle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
          if (file.close())
            return name;
          SetReason(reason, SystemReason(errno));
          ::unlink(name.c_str());
          return std::nullopt;
        }
        if (errno != EEXIST)
          break; // no /proc: the named way below
      }
    } else if (errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT) {
      SetReason(reason, SystemReason(errno));
      return std::nullopt;
    }
  }
#endif
  Descriptor file;
  fs::path name;
  for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt) {
    name = folder / TemporaryName(target, static_cast<long>(::getpid()), RandomNumber());
    file.reset(OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid() && errno != EEXIST)
      break;
  }
  if (!file.valid()) {
    SetReason(reason, SystemReason(errno));
    return std::nullopt;
  }
  const bool written = WriteAndSync(file.get(), bytes, previous);
  const int writeError = errno;
  if (!file.close() || !written) {
    SetReason(reason, SystemReason(written ? errno : writeError));
    ::unlink(name.c_str());
    return std::nullopt;
  }
  return name;
}

// Makes the rename itself durable; a folder that cannot be synced does not fail the save.
void SyncFolderOf(const fs::path& target)
{
  Descriptor dir(OpenRetrying(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid())
    ::fsync(dir.get());
}

#endif

} // namespace

std::string PathText(const fs::path& path)
{
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef PARMIX_POSIX_FILE_ACCESS

std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const fs::path& path, std::size_t maxBytes, std::string* reason)
{
  // Looked at before it is opened: opening a device node may act on the device.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    SetReason(reason, SystemReason(errno));
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    SetReason(reason, S_ISDIR(info.st_mode) ? SystemReason(EISDIR) : std::string(kNotRegularFile));
    return std::nullopt;
  }
  // Non-blocking, so that a FIFO put in its place meanwhile does not wait for a writer.
  Descriptor file(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) {
    SetReason(reason, SystemReason(errno));
    return std::nullopt;
  }
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    SetReason(reason, kNotRegularFile);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t count = 0;
  while (count < maxBytes) {
    const ssize_t got = ::read(file.get(), bytes.data() + count, maxBytes - count);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0) {
      SetReason(reason, SystemReason(errno));
      return std::nullopt;
    }
    if (got == 0)
      break;
    count += static_cast<std::size_t>(got);
  }
  bytes.resize(count);
  return bytes;
}

bool ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* reason)
{
  if (path.filename().empty()) {
    SetReason(reason, SystemReason(EISDIR));
    return false;
  }
  const std::optional<fs::path> target = FinalTarget(path, reason);
  if (!target)
    return false;

  struct stat previous {};
  const bool exists = ::stat(target->c_str(), &previous) == 0;
  if (!exists && errno != ENOENT) {
    SetReason(reason, SystemReason(errno));
    return false;
  }
  if (exists) {
    if (!S_ISREG(previous.st_mode)) {
      SetReason(reason, S_ISDIR(previous.st_mode) ? SystemReason(EISDIR) : std::string(kNotRegularFile));
      return false;
    }
    if (::access(target->c_str(), W_OK) != 0) {
      SetReason(reason, SystemReason(errno));
      return false;
    }
    // The superuser passes the access check; a file without any write permission stays read-only.
    if ((previous.st_mode & 0222) == 0) {
      SetReason(reason, kReadOnlyFile);
      return false;
    }
  }

  RemoveStaleTemporaries(*target);
  const std::optional<fs::path> temporary = WriteTemporary(*target, bytes, exists ? &previous : nullptr, reason);
  if (!temporary)
    return false;
  if (::rename(temporary->c_str(), target->c_str()) != 0) {
    SetReason(reason, SystemReason(errno));
    ::unlink(temporary->c_str());
    return false;
  }
  SyncFolderOf(*target);
  return true;
}

#else // portable: std::filesystem and file streams

namespace {

// Another process's temporaries cannot be told from live ones here; one untouched for an hour is
// taken as left by an interrupted save. A file still open elsewhere is not removed by the system.
void RemoveStaleTemporaries(const fs::path& target)
{
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(FolderOf(target), error), end; !error && it != end; it.increment(error)) {
    if (TemporaryOwner(it->path().filename().string(), target) < 0)
      continue;
    std::error_code ignored;
    const auto written = fs::last_write_time(it->path(), ignored);
    if (!ignored && now - written > std::chrono::hours(1))
      fs::remove(it->path(), ignored);
  }
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const fs::path& path, std::size_t maxBytes, std::string* reason)
{
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) {
    SetReason(reason, error.message());
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    SetReason(reason, fs::is_directory(status) ? SystemReason(std::errc::is_a_directory) : std::string(kNotRegularFile));
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetReason(reason, SystemReason(errno != 0 ? errno : EACCES));
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(maxBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) {
    SetReason(reason, SystemReason(std::errc::io_error));
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool ReplaceFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, std::string* reason)
{
  if (path.filename().empty()) {
    SetReason(reason, SystemReason(std::errc::is_a_directory));
    return false;
  }
  const std::optional<fs::path> target = FinalTarget(path, reason);
  if (!target)
    return false;
  std::error_code error;
  const fs::file_status previous = fs::status(*target, error);
  const bool exists = fs::exists(previous);
  if (exists) {
    if (!fs::is_regular_file(previous)) {
      SetReason(reason, fs::is_directory(previous) ? SystemReason(std::errc::is_a_directory) : std::string(kNotRegularFile));
      return false;
    }
    using fs::perms;
    if ((previous.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none) {
      SetReason(reason, kReadOnlyFile);
      return false;
    }
  }

  RemoveStaleTemporaries(*target);
  const fs::path temporary = FolderOf(*target) / TemporaryName(*target, 0, RandomNumber());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      SetReason(reason, SystemReason(errno != 0 ? errno : EACCES));
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      SetReason(reason, SystemReason(std::errc::io_error));
      fs::remove(temporary, error);
      return false;
    }
  }
  if (exists)
    fs::permissions(temporary, previous.permissions(), error);
  fs::rename(temporary, *target, error);
  if (error) {
    SetReason(reason, error.message());
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

#endif

void RemoveStaleTemporariesOf(const fs::path& path)
{
  if (path.filename().empty())
    return;
  if (const std::optional<fs::path> target = FinalTarget(path, nullptr))
    RemoveStaleTemporaries(*target);
}

} // namespace parmix
