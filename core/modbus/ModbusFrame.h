#pragma once
// Modbus RTU framing: request frames (address, function code, data, CRC-16/MODBUS low byte first),
// the data parts of the three requests the transmitters understand, and the check of a response.
#include "modbus/FunctionCodes.h"
#include "modbus/ModbusFlags.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace parmix {

inline constexpr int kMaxRequestData = 253;                  // the frame must fit in 256 + CRC bytes
inline constexpr int kMaxRequestFrame = kMaxRequestData + 4; // address, function, data, CRC low, high

struct TModbusRequestFrame {
  std::array<std::uint8_t, kMaxRequestFrame> Bytes{};
  int Length = 0;
  std::span<const std::uint8_t> view() const { return {Bytes.data(), static_cast<std::size_t>(Length)}; }
};

// The complete request frame; nothing when data holds more than kMaxRequestData bytes.
std::optional<TModbusRequestFrame> BuildRequestFrame(std::uint8_t address, std::uint8_t function,
                                                     std::span<const std::uint8_t> data);

// Data of function 3: start register and count, both high byte first.
std::array<std::uint8_t, 4> ReadHoldingRegistersData(std::uint16_t start, std::uint16_t count);
// Data of function 6: register and value, both high byte first.
std::array<std::uint8_t, 4> WriteSingleRegisterData(std::uint16_t reg, std::uint16_t value);
// Data of function 16: start, count, byte count, then each value high byte first.
std::vector<std::uint8_t> WriteMultipleRegistersData(std::uint16_t start, std::span<const std::uint16_t> values);
// The same for register contents already laid out as bytes in wire order (floats, texts); an odd
// byte count is padded with a zero byte to whole registers.
std::vector<std::uint8_t> WriteMultipleRegisterBytesData(std::uint16_t start, std::span<const std::uint8_t> bytes);

// Register index of a function 3 answer (byte 2 is the byte count, then the registers high byte first).
inline std::uint16_t ResponseRegister(const std::uint8_t* frame, int index)
{
  return static_cast<std::uint16_t>((frame[3 + 2 * index] << 8) | frame[4 + 2 * index]);
}

// The flags of a received frame (CRC included). A run of fewer than 4 bytes cannot hold address,
// function code and CRC and counts as a CRC error; so does a frame with a CRC error, whose other
// flags are then not looked at.
int CheckResponseFrame(std::span<const std::uint8_t> frame, std::uint8_t address, std::uint8_t expectedFunction);

// Length of the answer whose first bytes are in frame, as far as they tell it: 5 + byte count for a
// function-3 answer, 8 for the echo of functions 6 and 16, 5 for an exception. 0 while too few
// bytes are there or when the bytes are no answer of the slave to that function (then only the
// silence after the frame ends it).
int KnownAnswerLength(std::span<const std::uint8_t> frame, std::uint8_t address, std::uint8_t expectedFunction);

// Whether a regular answer (good CRC, right address and function) belongs to the request: a
// function-3 answer carries the byte count asked for, a function-6 echo equals the request, a
// function-16 echo carries the request's start register and count.
bool AnswerFitsRequest(std::span<const std::uint8_t> frame, std::uint8_t function,
                       std::span<const std::uint8_t> requestData);

} // namespace parmix
