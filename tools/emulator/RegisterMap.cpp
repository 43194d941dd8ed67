/*
 * Holds one value, one access byte and one written flag for each of the 65536 register addresses,
 * plus a list of registers that accept only one value. An access of 0 marks a register as absent;
 * define sets the access and remove clears it. Two-register values are stored high word first, and
 * floats as their bit pattern.
 */
#include "RegisterMap.h"

#include <algorithm>
#include <bit>

namespace parmix::emulator {

namespace {
constexpr std::size_t kRegisterCount = 65536;
}

RegisterMap::RegisterMap() : values_(kRegisterCount, 0), access_(kRegisterCount, 0), written_(kRegisterCount, 0) {}

void RegisterMap::define(std::uint16_t first, std::uint16_t count, std::uint8_t access, std::uint16_t value)
{
  // Counting in 32 bits clips the block at 65535: first 65534 with count 4 defines only 65534 and
  // 65535.
  for (std::uint32_t reg = first; reg < std::uint32_t{first} + count && reg < kRegisterCount; ++reg) {
    access_[reg] = access;
    values_[reg] = value;
  }
}

void RegisterMap::requireValue(std::uint16_t reg, std::uint16_t value)
{
  // Each register has at most one required value, because a new one replaces the old.
  std::erase_if(requiredValues_, [reg](const auto& entry) { return entry.first == reg; });
  requiredValues_.emplace_back(reg, value);
}

void RegisterMap::remove(std::uint16_t first, std::uint16_t count)
{
  for (std::uint32_t reg = first; reg < std::uint32_t{first} + count && reg < kRegisterCount; ++reg) {
    access_[reg] = 0;
    values_[reg] = 0;
    // Removing a register also forgets that it was written.
    written_[reg] = 0;
  }
}

bool RegisterMap::accepts(std::uint16_t reg, std::uint16_t value) const
{
  const auto it = std::find_if(requiredValues_.begin(), requiredValues_.end(),
                               [reg](const auto& entry) { return entry.first == reg; });
  // A register with no required value accepts any value.
  return it == requiredValues_.end() || it->second == value;
}

void RegisterMap::write(std::uint16_t reg, std::uint16_t value)
{
  values_[reg] = value;
  // write marks the register as written, which writtenRegisters later reports.
  written_[reg] = 1;
}

void RegisterMap::setU32(std::uint16_t reg, std::uint32_t value)
{
  set(reg, static_cast<std::uint16_t>(value >> 16));
  set(static_cast<std::uint16_t>(reg + 1), static_cast<std::uint16_t>(value & 0xFFFF));
}

// Stores the float's bit pattern unchanged, and single reads it back the same way.
void RegisterMap::setSingle(std::uint16_t reg, float value) { setU32(reg, std::bit_cast<std::uint32_t>(value)); }

void RegisterMap::setBytes(std::uint16_t reg, std::span<const std::uint8_t> bytes)
{
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint8_t high = bytes[i];
    // An odd byte count pads the last low byte with 0: the bytes 0x12, 0x34, 0x56 give 0x1234 and
    // 0x5600.
    const std::uint8_t low = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    set(static_cast<std::uint16_t>(reg + i / 2), static_cast<std::uint16_t>(high << 8 | low));
  }
}

std::uint32_t RegisterMap::u32(std::uint16_t reg) const
{
  return std::uint32_t{value(reg)} << 16 | value(static_cast<std::uint16_t>(reg + 1));
}

float RegisterMap::single(std::uint16_t reg) const { return std::bit_cast<float>(u32(reg)); }

std::vector<std::uint16_t> RegisterMap::presentRegisters() const
{
  std::vector<std::uint16_t> result;
  // Scans the addresses in ascending order, so the result comes out sorted.
  for (std::size_t reg = 0; reg < kRegisterCount; ++reg)
    if (access_[reg] != 0)
      result.push_back(static_cast<std::uint16_t>(reg));
  return result;
}

std::vector<std::uint16_t> RegisterMap::writtenRegisters() const
{
  std::vector<std::uint16_t> result;
  for (std::size_t reg = 0; reg < kRegisterCount; ++reg)
    if (written_[reg] != 0)
      result.push_back(static_cast<std::uint16_t>(reg));
  return result;
}

} // namespace parmix::emulator
