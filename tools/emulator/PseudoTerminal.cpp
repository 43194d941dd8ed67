/*
 * Creates a pseudo-terminal pair for the emulator. The constructor opens and unlocks the master,
 * opens the slave and sets it raw at 9600 baud, then places a symlink to the slave path when one
 * is asked for. A failure at any step closes what was opened and rethrows. The destructor removes
 * the link only if it still points at this slave, then closes both descriptors.
 */
#include "PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace parmix::emulator {

namespace {

// Uses the current errno, so it must be called right after the failing call.
[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

std::string ReadLink(const std::string& path)
{
  // readlink does not append a terminator, so the buffer is trimmed to the returned length. A
  // failed read gives an empty string.
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0)
    return {};
  target.resize(static_cast<std::size_t>(n));
  return target;
}

} // namespace

PseudoTerminal::PseudoTerminal(const std::string& linkPath)
{
  master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0)
    ThrowErrno("posix_openpt");
  try {
    // grantpt and unlockpt must come before ptsname and the open of the slave.
    if (::grantpt(master_) != 0)
      ThrowErrno("grantpt");
    if (::unlockpt(master_) != 0)
      ThrowErrno("unlockpt");
    const char* name = ::ptsname(master_);
    if (name == nullptr)
      ThrowErrno("ptsname");
    slavePath_ = name;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    // A read on the master with no data returns at once instead of waiting.
    if (::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK) != 0)
      ThrowErrno("fcntl O_NONBLOCK");

    slave_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0)
      ThrowErrno("open " + slavePath_);
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0)
      ThrowErrno("tcgetattr");
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // With VMIN 1 and VTIME 0, a read on the slave returns as soon as one byte is there.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0)
      ThrowErrno("tcsetattr");

    if (!linkPath.empty()) {
      struct stat st {};
      // An existing symlink is removed first, because symlink fails when the path already exists.
      if (::lstat(linkPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode))
          throw std::runtime_error("--link " + linkPath + " exists and is no symlink");
        ::unlink(linkPath.c_str());
      }
      if (::symlink(slavePath_.c_str(), linkPath.c_str()) != 0)
        ThrowErrno("symlink " + linkPath);
      linkPath_ = linkPath;
    }
  } catch (...) {
    // The destructor does not run when a constructor throws, so the descriptors are closed here;
    // slave_ is still −1 if its open was never reached.
    if (slave_ >= 0)
      ::close(slave_);
    ::close(master_);
    throw;
  }
}

PseudoTerminal::~PseudoTerminal()
{
  // Only our own link is removed; someone may have pointed it elsewhere meanwhile.
  if (!linkPath_.empty() && ReadLink(linkPath_) == slavePath_)
    ::unlink(linkPath_.c_str());
  ::close(slave_);
  ::close(master_);
}

} // namespace parmix::emulator
