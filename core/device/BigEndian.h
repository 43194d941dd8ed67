#pragma once
// Values on the Modbus wire: 16-bit registers high byte first; 32-bit integers and IEEE-754 singles
// in two registers, most significant byte first (register n holds the two high bytes).
#include "Helpers.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace parmix {

inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  PutU16(out, static_cast<std::uint16_t>(v >> 16));
  PutU16(out, static_cast<std::uint16_t>(v & 0xFFFF));
}

inline void PutF32(std::vector<std::uint8_t>& out, float v) { PutU32(out, std::bit_cast<std::uint32_t>(v)); }

inline std::uint16_t GetU16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }

inline std::uint32_t GetU32(const std::uint8_t* p)
{
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Singles from the device go through BytesToSingle: 0xFF first, NaN and values beyond ±1e30 give 0.
inline float GetF32(const std::uint8_t* p) { return BytesToSingle(p); }

} // namespace parmix
