#pragma once
// One request of a register chain: function code and the data bytes after it (the master adds the
// slave address and the CRC).
#include <cstdint>
#include <span>
#include <vector>

namespace parmix {

struct ModbusRequest {
  std::uint8_t Function = 0;
  std::vector<std::uint8_t> Data;
  bool operator==(const ModbusRequest&) const = default;
};

// fc 3: start register, count.
ModbusRequest ReadRegisters(std::uint16_t start, std::uint16_t count);
// fc 6: register, value.
ModbusRequest WriteRegister(std::uint16_t reg, std::uint16_t value);
// fc 16: start register, count, byte count, values (an even number of bytes, high byte first).
ModbusRequest WriteRegisters(std::uint16_t start, std::span<const std::uint8_t> values);

} // namespace parmix
