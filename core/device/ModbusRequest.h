#pragma once
// One request of a register chain: function code and the data bytes after it (the master adds the
// slave address and the CRC).
#include "device/TransmitterRegisters.h"

#include <cstdint>
#include <span>
#include <vector>

namespace parmix {

struct ModbusRequest {
  std::uint8_t Function = 0;
  std::vector<std::uint8_t> Data;
  bool operator==(const ModbusRequest&) const = default;
};

// Read holding registers: start register, count.
ModbusRequest ReadRegisters(std::uint16_t start, std::uint16_t count);
// Write single register: register, value.
ModbusRequest WriteRegister(std::uint16_t reg, std::uint16_t value);
// Write multiple registers: start register, count, byte count, values (an even number of bytes,
// high byte first).
ModbusRequest WriteRegisters(std::uint16_t start, std::span<const std::uint8_t> values);

// The same for a named block: the whole block is read; a single write goes to its register; a
// multiple write carries the block's values (two bytes per register of the block).
inline ModbusRequest ReadRegisters(RegisterBlock block) { return ReadRegisters(block.first, block.count); }
inline ModbusRequest WriteRegister(RegisterBlock block, std::uint16_t value) { return WriteRegister(block.first, value); }
inline ModbusRequest WriteRegisters(RegisterBlock block, std::span<const std::uint8_t> values)
{
  return WriteRegisters(block.first, values);
}

} // namespace parmix
