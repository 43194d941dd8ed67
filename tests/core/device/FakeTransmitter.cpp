/*
 * Serves register reads and writes from a map of 16-bit words keyed by address. A float spans two
 * registers with the high word first, and byte strings pack two bytes per register with the first
 * byte high. Answer takes the start address and the count or value from the first four data bytes
 * of a request, records the request and builds the answer in LastAnswer. The returned frame points
 * into LastAnswer, so it stays valid only until the next call of Answer.
 */
#include "FakeTransmitter.h"

#include <bit>

using namespace parmix;

void FakeTransmitter::SetSingle(std::uint16_t reg, float value)
{
  // 1.0f, bits 0x3F800000, gives 0x3F80 in reg and 0x0000 in reg+1.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  Registers[reg] = static_cast<std::uint16_t>(bits >> 16);
  Registers[static_cast<std::uint16_t>(reg + 1)] = static_cast<std::uint16_t>(bits & 0xFFFF);
}

void FakeTransmitter::SetBytes(std::uint16_t reg, const std::vector<std::uint8_t>& bytes)
{
  // An odd last byte has no partner and is not stored.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
    Registers[static_cast<std::uint16_t>(reg + i / 2)] = static_cast<std::uint16_t>((bytes[i] << 8) | bytes[i + 1]);
}

std::vector<std::uint8_t> FakeTransmitter::Bytes(std::uint16_t reg, int count) const
{
  std::vector<std::uint8_t> out;
  for (int i = 0; i < count; ++i) {
    // at() throws std::out_of_range for an unmapped register instead of inserting it.
    const std::uint16_t v = Registers.at(static_cast<std::uint16_t>(reg + i));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  return out;
}

float FakeTransmitter::Single(RegisterBlock block) const
{
  // Reverses SetSingle: the first register is the high half of the bits.
  const std::uint32_t bits = (std::uint32_t{Registers.at(block.first)} << 16) | Registers.at(static_cast<std::uint16_t>(block.first + 1));
  return std::bit_cast<float>(bits);
}

void FakeTransmitter::Clear(RegisterBlock block)
{
  // Leaves the registers mapped, so reads of them succeed and return 0; Unmap makes them fail.
  for (int i = 0; i < block.count; ++i)
    Registers[static_cast<std::uint16_t>(block.first + i)] = 0;
}

void FakeTransmitter::Unmap(RegisterBlock block)
{
  for (int i = 0; i < block.count; ++i)
    Registers.erase(static_cast<std::uint16_t>(block.first + i));
}

ResponseFrame FakeTransmitter::Answer(const ModbusRequest& request)
{
  Requests.push_back(request);
  const auto& d = request.Data;
  const auto start = static_cast<std::uint16_t>((d[0] << 8) | d[1]);
  const auto countOrValue = static_cast<std::uint16_t>((d[2] << 8) | d[3]);
  // The answer starts with 68 and the echoed function code.
  LastAnswer = {68, request.Function};
  bool ok = true;
  if (request.Function == kReadHoldingRegisters) {
    LastAnswer.push_back(static_cast<std::uint8_t>(countOrValue * 2));
    // The loop stops at the first unmapped register, and the whole answer is then replaced below.
    for (int i = 0; i < countOrValue && ok; ++i) {
      const auto it = Registers.find(static_cast<std::uint16_t>(start + i));
      ok = it != Registers.end();
      if (ok) {
        LastAnswer.push_back(static_cast<std::uint8_t>(it->second >> 8));
        LastAnswer.push_back(static_cast<std::uint8_t>(it->second & 0xFF));
      }
    }
  } else if (request.Function == kWriteSingleRegister) {
    // A single write stores the value and echoes the address and value bytes.
    Registers[start] = countOrValue;
    LastAnswer.insert(LastAnswer.end(), d.begin(), d.begin() + 4);
  } else {
    for (int i = 0; i < countOrValue; ++i)
      Registers[static_cast<std::uint16_t>(start + i)] = static_cast<std::uint16_t>((d[5 + 2 * i] << 8) | d[6 + 2 * i]);
    LastAnswer.insert(LastAnswer.end(), d.begin(), d.begin() + 4);
  }
  if (!ok)
    LastAnswer = {68, static_cast<std::uint8_t>(request.Function | kExceptionBit), 2};
  LastAnswer.push_back(0); // CRC bytes; the master has checked them already
  LastAnswer.push_back(0);
  const int flags = ok ? 0 : mfException;
  // The frame points into LastAnswer, which the next Answer call overwrites.
  return ResponseFrame{LastAnswer.data(), flags, static_cast<int>(LastAnswer.size())};
}
