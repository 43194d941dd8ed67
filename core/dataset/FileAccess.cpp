#include "FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace parmix {
namespace {

// Closes a POSIX descriptor when it goes out of scope unless release() took it back.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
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
    if (written <= 0)
      return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

// A name beside the target that no other writer picks: hidden, with process id and random part.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target, std::mt19937_64& random)
{
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld-%016llx.tmp", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(random()));
  return target.parent_path() / ("." + target.filename().string() + suffix);
}

// Makes the rename itself durable; a folder that cannot be synced does not fail the save.
void SyncFolderOf(const std::filesystem::path& target)
{
  const std::filesystem::path folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  Descriptor dir(OpenRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.valid())
    ::fsync(dir.get());
}

} // namespace

std::optional<std::vector<std::uint8_t>> ReadFilePrefix(const std::filesystem::path& path, std::size_t maxBytes)
{
  Descriptor file(OpenRetrying(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid())
    return std::nullopt;
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t count = 0;
  while (count < maxBytes) {
    const ssize_t got = ::read(file.get(), bytes.data() + count, maxBytes - count);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return std::nullopt;
    if (got == 0)
      break;
    count += static_cast<std::size_t>(got);
  }
  bytes.resize(count);
  return bytes;
}

bool ReplaceFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
  if (path.filename().empty())
    return false;

  std::random_device seed;
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryNameBeside(path, random);
    // 0666 so that the saved file gets the same permissions as any file the user creates.
    fd = OpenRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      return false;
  }
  if (fd < 0)
    return false;

  Descriptor file(fd);
  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0;
  const bool closed = file.close();
  if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolderOf(path);
  return true;
}

} // namespace parmix
