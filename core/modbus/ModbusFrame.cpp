/*
 * Builds Modbus RTU request frames and checks answers against the request that was sent. The data
 * helpers encode words big-endian, while BuildRequestFrame appends the CRC low byte first. For
 * answers, KnownAnswerLength tells how many bytes to wait for, and CheckResponseFrame flags CRC,
 * address and function faults. AnswerFitsRequest then checks the byte count or echo of a regular
 * answer.
 */
#include "modbus/ModbusFrame.h"

#include "Crc16.h"

#include <algorithm>

namespace parmix {
namespace {

void PutWord(std::uint8_t* at, std::uint16_t word)
{
  at[0] = static_cast<std::uint8_t>(word >> 8);
  at[1] = static_cast<std::uint8_t>(word & 0xFF);
}

} // namespace

std::optional<TModbusRequestFrame> BuildRequestFrame(std::uint8_t address, std::uint8_t function,
                                                     std::span<const std::uint8_t> data)
{
  // Data longer than kMaxRequestData yields no frame.
  if (data.size() > static_cast<std::size_t>(kMaxRequestData))
    return std::nullopt;
  TModbusRequestFrame frame;
  frame.Bytes[0] = address;
  frame.Bytes[1] = function;
  std::copy(data.begin(), data.end(), frame.Bytes.begin() + 2);
  const std::size_t covered = data.size() + 2;
  const std::uint16_t crc = Crc16Modbus(std::span<const std::uint8_t>(frame.Bytes.data(), covered));
  // The CRC goes low byte first, unlike the big-endian register words.
  frame.Bytes[covered] = static_cast<std::uint8_t>(crc & 0xFF);
  frame.Bytes[covered + 1] = static_cast<std::uint8_t>(crc >> 8);
  frame.Length = static_cast<int>(covered + 2);
  return frame;
}

std::array<std::uint8_t, 4> ReadHoldingRegistersData(std::uint16_t start, std::uint16_t count)
{
  std::array<std::uint8_t, 4> data{};
  PutWord(&data[0], start);
  PutWord(&data[2], count);
  return data;
}

std::array<std::uint8_t, 4> WriteSingleRegisterData(std::uint16_t reg, std::uint16_t value)
{
  // The register comes first, then the value: register 1000 with value 2 gives 03 E8 00 02.
  return ReadHoldingRegistersData(reg, value); // same layout: two words
}

std::vector<std::uint8_t> WriteMultipleRegistersData(std::uint16_t start, std::span<const std::uint16_t> values)
{
  std::vector<std::uint8_t> bytes(values.size() * 2);
  for (std::size_t i = 0; i < values.size(); ++i)
    PutWord(&bytes[2 * i], values[i]);
  return WriteMultipleRegisterBytesData(start, bytes);
}

std::vector<std::uint8_t> WriteMultipleRegisterBytesData(std::uint16_t start, std::span<const std::uint8_t> bytes)
{
  // An odd byte count is rounded up to whole registers, and the last register is padded with zero.
  // Three bytes give count 2, byte count 4 and 9 data bytes.
  const std::size_t count = (bytes.size() + 1) / 2;
  std::vector<std::uint8_t> data(5 + 2 * count, 0);
  PutWord(&data[0], start);
  PutWord(&data[2], static_cast<std::uint16_t>(count));
  data[4] = static_cast<std::uint8_t>(2 * count);
  std::copy(bytes.begin(), bytes.end(), data.begin() + 5);
  return data;
}

int CheckResponseFrame(std::span<const std::uint8_t> frame, std::uint8_t address, std::uint8_t expectedFunction)
{
  // Fewer than four bytes cannot hold an address, a function and a CRC, so they count as a CRC
  // error.
  if (frame.size() < 4)
    return mfCrcError;
  const std::size_t n = frame.size();
  const std::uint16_t crc = Crc16Modbus(frame.first(n - 2));
  if (frame[n - 2] != (crc & 0xFF) || frame[n - 1] != (crc >> 8))
    return mfCrcError;
  int flags = 0;
  if (frame[0] != address)
    flags |= mfWrongAddress;
  if (frame[1] != expectedFunction)
    flags |= (frame[1] & ~kExceptionBit) == expectedFunction ? mfException : mfWrongFunction;
  return flags;
}

int KnownAnswerLength(std::span<const std::uint8_t> frame, std::uint8_t address, std::uint8_t expectedFunction)
{
  if (frame.size() < 2 || frame[0] != address)
    return 0;
  const std::uint8_t function = frame[1];
  // Checked before the function match, so an exception answer is known to be 5 bytes long.
  if (function == (expectedFunction | kExceptionBit))
    return 5; // address, function with the exception bit, exception code, CRC
  if (function != expectedFunction)
    return 0;
  switch (function) {
  case kReadHoldingRegisters:
    // No length is given until the byte count has arrived: a byte count of 4 gives 9 bytes.
    return frame.size() < 3 ? 0 : 5 + frame[2]; // address, function, byte count, registers, CRC
  case kWriteSingleRegister:
  case kWriteMultipleRegisters:
    return 8; // address, function, register or start, value or count, CRC
  default:
    return 0;
  }
}

bool AnswerFitsRequest(std::span<const std::uint8_t> frame, std::uint8_t function,
                       std::span<const std::uint8_t> requestData)
{
  // True here because CheckResponseFrame flags these frames; only regular answers of the requested
  // function are judged below.
  if (frame.size() < 2 || frame[1] != function)
    return true; // exceptions and foreign frames carry their own flags
  switch (function) {
  case kReadHoldingRegisters: {
    if (requestData.size() < 4 || frame.size() < 5)
      return false;
    // The register count comes from the request's big-endian bytes 2-3. Two registers need a byte
    // count of 4 and a 9-byte frame.
    const std::size_t count = (std::size_t{requestData[2]} << 8) | requestData[3];
    return frame[2] == 2 * count && frame.size() == 5 + 2 * count;
  }
  case kWriteSingleRegister:
  case kWriteMultipleRegisters:
    // A write must echo the request's first four data bytes (register and value, or start and
    // count) in an 8-byte frame.
    return requestData.size() >= 4 && frame.size() == 8 && std::equal(requestData.begin(), requestData.begin() + 4, frame.begin() + 2);
  default:
    return true;
  }
}

} // namespace parmix
