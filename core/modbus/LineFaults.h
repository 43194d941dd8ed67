#pragma once
// What came back on the line for one request, over all its sends, when it was not the request's
// own good answer: the difference between a silent line (wiring, power, the wrong port) and one
// that answers wrongly (interference, another device on the line).
#include <cstdint>

namespace parmix {

struct LineFaults {
  int CrcErrors = 0;          // answers with a bad CRC, or junk too short or long to be one
  int ForeignFrames = 0;      // good frames from another slave address
  std::uint8_t ForeignAddress = 0; // the address of the last of them
  int OtherAnswers = 0;       // good frames of another function or shape (a stale answer)

  bool Any() const { return CrcErrors > 0 || ForeignFrames > 0 || OtherAnswers > 0; }
  bool operator==(const LineFaults&) const = default;
};

} // namespace parmix
