#pragma once
// The holding registers of an emulated transmitter: which addresses exist, which function codes may
// touch them, their values, and which of them a master has written.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace parmix::emulator {

// Access bits of one register; a register without any bit does not exist.
enum RegisterAccess : std::uint8_t {
  kRead = 1,          // function 3
  kWriteSingle = 2,   // function 6
  kWriteMultiple = 4, // function 16
  kReadWrite = kRead | kWriteSingle | kWriteMultiple,
};

class RegisterMap {
public:
  RegisterMap();

  // Creates (or redefines) registers first … first + count − 1 with the given access and value.
  void define(std::uint16_t first, std::uint16_t count, std::uint8_t access, std::uint16_t value = 0);
  // A register that takes exactly one value (5001 takes 0xFFFF, 8212 takes 0x0043); others are refused.
  void requireValue(std::uint16_t reg, std::uint16_t value);
  void remove(std::uint16_t first, std::uint16_t count = 1);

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

  std::vector<std::uint16_t> presentRegisters() const;
  std::vector<std::uint16_t> writtenRegisters() const;

private:
  std::vector<std::uint16_t> values_;
  std::vector<std::uint8_t> access_;
  std::vector<std::uint8_t> written_;
  std::vector<std::pair<std::uint16_t, std::uint16_t>> requiredValues_;
};

} // namespace parmix::emulator
