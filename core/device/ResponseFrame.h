#pragma once
// A received frame as the master hands it to a response handler: [address, function, ...] with the
// two CRC bytes counted in Length. Every accessor checks the length, so a short or exception answer
// is never read beyond its end.
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ModbusFlags.h"

#include <cstddef>
#include <cstdint>

namespace parmix {

struct ResponseFrame {
  const std::uint8_t* Frame = nullptr;
  int Flags = 0;
  int Length = 0; // including the two CRC bytes

  // The answer is the regular answer to the request sent (not an exception, not foreign).
  bool IsRegularAnswer() const
  {
    return Frame != nullptr && Length >= 4 && (Flags & (mfWrongAddress | mfWrongFunction | mfWrongAnswer | mfException)) == 0 &&
           (Frame[1] & kExceptionBit) == 0;
  }

  // The register bytes of a read answer that carries exactly `registers` registers
  // (Frame[3] onwards), or nullptr when the answer is an exception, too short, or carries another
  // number of registers than were asked for (then it answers some other request).
  const std::uint8_t* RegisterBytes(int registers) const
  {
    if (!IsRegularAnswer() || Frame[1] != kReadHoldingRegisters || Length < 5)
      return nullptr;
    const int byteCount = Frame[2];
    if (byteCount != 2 * registers || Length < 3 + 2 * registers + 2)
      return nullptr;
    return Frame + 3;
  }
  // The register bytes of the answer to the read of `block`.
  const std::uint8_t* RegisterBytes(RegisterBlock block) const { return RegisterBytes(block.count); }
};

} // namespace parmix
