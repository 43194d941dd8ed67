#pragma once
// The slave side of Modbus RTU on bytes only: where a request frame ends, and the answer a
// transmitter gives to it (functions 3, 6 and 16; everything else is refused with an exception).
#include "RegisterMap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace parmix::emulator {

// Every transmitter of the family answers at slave address 68.
inline constexpr std::uint8_t kSlaveAddress = 68;
// The longest RTU frame: address, 253 PDU bytes after the function code, function code, CRC.
inline constexpr std::size_t kMaxFrameLength = 256;

inline constexpr std::uint8_t kIllegalFunction = 1;
inline constexpr std::uint8_t kIllegalDataAddress = 2;
inline constexpr std::uint8_t kIllegalDataValue = 3;

// Length of the request frame at the start of the buffer, taken from its function code: 8 for the
// fixed-size requests (functions 1 to 6), 9 + byte count for functions 15 and 16. 0 while too few
// bytes are there to tell; no value for a function code whose length cannot be known (then only
// the silence after the frame ends it).
std::optional<std::size_t> RequestLength(std::span<const std::uint8_t> buffer);

// The last two bytes are the CRC-16/MODBUS of the bytes before them, low byte first.
bool HasValidCrc(std::span<const std::uint8_t> frame);
void AppendCrc(std::vector<std::uint8_t>& frame);

// An exception answer has bit 7 of the function code set and carries the exception code.
std::vector<std::uint8_t> ExceptionAnswer(std::uint8_t address, std::uint8_t function, std::uint8_t code);

// Carries out one request frame (address, function code, data, CRC; address and CRC already
// checked) on the registers and returns the complete answer frame including its CRC. A refused
// request changes nothing: a write that touches one register it may not write writes none.
std::vector<std::uint8_t> AnswerRequest(RegisterMap& registers, std::span<const std::uint8_t> frame);

} // namespace parmix::emulator
