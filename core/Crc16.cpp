/*
 * Builds the reflected CRC-16 table at compile time and folds bytes through it from whatever
 * initial value the caller passes.
 */
#include "Crc16.h"

#include <array>

namespace parmix {
namespace {

// Entry i is byte i shifted right eight times, with 0xA001 XOR-ed in each time a 1 bit drops out.
constexpr std::array<std::uint16_t, 256> MakeTable()
{
  std::array<std::uint16_t, 256> table{};
  for (unsigned i = 0; i < 256; ++i) {
    unsigned crc = i;
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 1U) ? (crc >> 1) ^ 0xA001U : crc >> 1;
    table[i] = static_cast<std::uint16_t>(crc);
  }
  return table;
}

constexpr auto kTable = MakeTable();

} // namespace

std::uint16_t CrcUpdate(std::uint16_t crc, std::uint8_t b)
{
  return static_cast<std::uint16_t>(kTable[(crc ^ b) & 0xFFU] ^ (crc >> 8));
}

std::uint16_t Crc16(std::span<const std::uint8_t> bytes, std::uint16_t initial)
{
  // An empty span returns initial unchanged.
  std::uint16_t crc = initial;
  for (std::uint8_t b : bytes)
    crc = CrcUpdate(crc, b);
  return crc;
}

} // namespace parmix
