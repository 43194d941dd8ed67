#pragma once
// The line the transmitters talk on: Modbus RTU at 9600 baud, 8 data bits, even parity, 2 stop
// bits. The serial port is set from these, and the failure texts name them.
#include <string>

namespace parmix {

struct LineSettings {
  int Baud = 9600;
  int DataBits = 8;
  char Parity = 'E'; // 'N', 'E' or 'O'
  int StopBits = 2;

  // "8E2"
  std::string FrameText() const { return std::to_string(DataBits) + Parity + std::to_string(StopBits); }
};

inline constexpr LineSettings kTransmitterLine{};

} // namespace parmix
