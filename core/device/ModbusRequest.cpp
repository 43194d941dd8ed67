/*
 * Builds the data bytes that follow the function code for the three request kinds. Every register
 * number, count and value is written high byte first through PutU16.
 */
#include "device/ModbusRequest.h"

#include "device/BigEndian.h"
#include "modbus/FunctionCodes.h"

namespace parmix {

ModbusRequest ReadRegisters(std::uint16_t start, std::uint16_t count)
{
  ModbusRequest r{kReadHoldingRegisters, {}};
  PutU16(r.Data, start);
  PutU16(r.Data, count);
  return r;
}

ModbusRequest WriteRegister(std::uint16_t reg, std::uint16_t value)
{
  ModbusRequest r{kWriteSingleRegister, {}};
  PutU16(r.Data, reg);
  PutU16(r.Data, value);
  return r;
}

ModbusRequest WriteRegisters(std::uint16_t start, std::span<const std::uint8_t> values)
{
  ModbusRequest r{kWriteMultipleRegisters, {}};
  PutU16(r.Data, start);
  // The register count is half the byte count; the 16 tag bytes, for example, give count 8 and
  // byte count 16.
  PutU16(r.Data, static_cast<std::uint16_t>(values.size() / 2));
  r.Data.push_back(static_cast<std::uint8_t>(values.size()));
  r.Data.insert(r.Data.end(), values.begin(), values.end());
  return r;
}

} // namespace parmix
