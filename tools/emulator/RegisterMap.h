#pragma once
// The holding registers of an emulated transmitter: which addresses exist, which function codes may
// touch them, their values, and which of them a master has written.
#include "device/TransmitterRegisters.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace parmix::emulator {

// Access bits of one register; a register without any bit does not exist.
enum RegisterAccess : std::uint8_t {
  kRead = 1,          // read holding registers
  kWriteSingle = 2,   // write single register
  kWriteMultiple = 4, // write multiple registers
  kReadWrite = kRead | kWriteSingle | kWriteMultiple,
};

class RegisterMap {
public:
  RegisterMap();

  // Creates (or redefines) registers first … first + count − 1 with the given access and value.
  void define(std::uint16_t first, std::uint16_t count, std::uint8_t access, std::uint16_t value = 0);
  void define(RegisterBlock block, std::uint8_t access, std::uint16_t value = 0)
  {
    define(block.first, block.count, access, value);
  }
  // A register that takes exactly one value (the identification mark, the finish of a write); others
  // are refused.
  void requireValue(std::uint16_t reg, std::uint16_t value);
  void requireValue(RegisterBlock block, std::uint16_t value) { requireValue(block.first, value); }
  void remove(std::uint16_t first, std::uint16_t count = 1);
  void remove(RegisterBlock block) { remove(block.first, block.count); }

  bool present(std::uint16_t reg) const { return access_[reg] != 0; }
  std::uint8_t access(std::uint16_t reg) const { return access_[reg]; }
  bool allows(std::uint16_t reg, std::uint8_t bit) const { return (access_[reg] & bit) != 0; }
  // Whether a master may store this value in the register (ignores the access bits).
  bool accepts(std::uint16_t reg, std::uint16_t value) const;

  std::uint16_t value(std::uint16_t reg) const { return values_[reg]; }
  // Device-side change: not counted as written by a master.
  void set(std::uint16_t reg, std::uint16_t value) { values_[reg] = value; }
  // A master's write: stored and marked as written.
  void write(std::uint16_t reg, std::uint16_t value);
  bool written(std::uint16_t reg) const { return written_[reg] != 0; }

  // Multi-register values, big-endian on the wire: register n holds the two high bytes.
  void setU32(std::uint16_t reg, std::uint32_t value);
  void setSingle(std::uint16_t reg, float value);
  // Bytes two per register, high byte first; an odd tail is padded with zero.
  void setBytes(std::uint16_t reg, std::span<const std::uint8_t> bytes);
  std::uint32_t u32(std::uint16_t reg) const;
  float single(std::uint16_t reg) const;

  // The same for a named block: the word of its first register, or the single it starts with.
  std::uint16_t value(RegisterBlock block) const { return value(block.first); }
  void set(RegisterBlock block, std::uint16_t value) { set(block.first, value); }
  float single(RegisterBlock block) const { return single(block.first); }
  void setSingle(RegisterBlock block, float value) { setSingle(block.first, value); }

  std::vector<std::uint16_t> presentRegisters() const;
  std::vector<std::uint16_t> writtenRegisters() const;

private:
  std::vector<std::uint16_t> values_;
  std::vector<std::uint8_t> access_;
  std::vector<std::uint8_t> written_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> requiredValues_;
};

} // namespace parmix::emulator
