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
  if (data.size() > static_cast<std::size_t>(kMaxRequestData))
    return std::nullopt;
  TModbusRequestFrame frame;
  frame.Bytes[0] = address;
  frame.Bytes[1] = function;
  std::copy(data.begin(), data.end(), frame.Bytes.begin() + 2);
  const std::size_t covered = data.size() + 2;
  const std::uint16_t crc = Crc16Modbus(std::span<const std::uint8_t>(frame.Bytes.data(), covered));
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
    flags |= (frame[1] & 0x7F) == expectedFunction ? mfException : mfWrongFunction;
  return flags;
}

} // namespace parmix
