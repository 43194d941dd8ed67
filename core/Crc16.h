#pragma once
// CRC-16 with the reflected polynomial 0xA001. Modbus frames use the initial value 0xFFFF
// (CRC-16/MODBUS), data-set files the initial value 0 (CRC-16/ARC); both run the same table step.
#include <cstddef>
#include <cstdint>
#include <span>

namespace parmix {

// One table step: crc := table[(crc xor b) and 0xFF] xor (crc shr 8).
std::uint16_t CrcUpdate(std::uint16_t crc, std::uint8_t b);

std::uint16_t Crc16(std::span<const std::uint8_t> bytes, std::uint16_t initial);
inline std::uint16_t Crc16Modbus(std::span<const std::uint8_t> bytes) { return Crc16(bytes, 0xFFFF); }
inline std::uint16_t Crc16Arc(std::span<const std::uint8_t> bytes) { return Crc16(bytes, 0x0000); }

} // namespace parmix
