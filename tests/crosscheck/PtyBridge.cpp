/*
 * Makes two pseudo-terminals and a thread that copies bytes between their master sides. Whatever a
 * program writes on slave A is read from master A and written to master B, where it comes out of
 * slave B, and the same holds the other way. Each slave is opened once and set to raw mode, so
 * bytes pass untranslated. The destructor stops and joins the thread before it closes the
 * descriptors that the thread polls.
 */
#include "PtyBridge.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

int OpenMaster(std::string& slavePath, int& keep)
{
  const int fd = posix_openpt(O_RDWR | O_NOCTTY);
  if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0)
    throw std::runtime_error("no pseudo-terminal");
  slavePath = ptsname(fd);
  keep = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
  termios raw{};
  tcgetattr(keep, &raw);
  cfmakeraw(&raw);
  tcsetattr(keep, TCSANOW, &raw);
  return fd;
}

void Forward(int from, int to)
{
  char buffer[512];
  const ssize_t n = read(from, buffer, sizeof buffer);
  for (ssize_t done = 0; n > 0 && done < n;) {
    const ssize_t w = write(to, buffer + done, static_cast<size_t>(n - done));
    if (w <= 0)
      return;
    done += w;
  }
}

} // namespace

PtyBridge::PtyBridge()
{
  masterA_ = OpenMaster(pathA_, keepA_);
  masterB_ = OpenMaster(pathB_, keepB_);
  thread_ = std::thread([this] { run(); });
}

PtyBridge::~PtyBridge()
{
  stop_ = true;
  thread_.join();
  for (int fd : {keepA_, keepB_, masterA_, masterB_})
    if (fd >= 0)
      close(fd);
}

void PtyBridge::run()
{
  while (!stop_) {
    pollfd fds[2] = {{masterA_, POLLIN, 0}, {masterB_, POLLIN, 0}};
    if (poll(fds, 2, 20) <= 0)
      continue;
    if (fds[0].revents & POLLIN)
      Forward(masterA_, masterB_);
    if (fds[1].revents & POLLIN)
      Forward(masterB_, masterA_);
  }
}
