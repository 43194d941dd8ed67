#pragma once
// A pseudo-terminal pair in raw mode: the emulator holds the master side, the program under test
// opens the slave path as its serial port.
#include <string>

namespace parmix::emulator {

class PseudoTerminal {
public:
  // Opens the pair (non-blocking master), puts the slave side into raw mode and, with a link path,
  // places a symlink to the slave there (an old symlink is replaced, any other file is an error).
  // Throws std::system_error or std::runtime_error.
  explicit PseudoTerminal(const std::string& linkPath = {});
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int masterFd() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

private:
  int master_ = -1;
  // Kept open for the pair's lifetime: while no client has the slave open the master would
  // otherwise report a hang-up on every poll and fail every read.
  int slave_ = -1;
  std::string slavePath_;
  std::string linkPath_;
};

} // namespace parmix::emulator
