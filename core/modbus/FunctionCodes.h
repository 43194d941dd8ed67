#pragma once
// The Modbus function codes the transmitters understand, and the mark of an exception answer.
#include <cstdint>

namespace parmix {

inline constexpr std::uint8_t kReadHoldingRegisters = 3;
inline constexpr std::uint8_t kWriteSingleRegister = 6;
inline constexpr std::uint8_t kWriteMultipleRegisters = 16;
// The device answers an exception with bit 7 of the function code set.
inline constexpr std::uint8_t kExceptionBit = 0x80;

} // namespace parmix
