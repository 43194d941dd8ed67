#pragma once
// The two DIP switch blocks of the universal window, drawn from the DIP word: S1 shows bits 0-9, S2
// bits 10-19. For settings the switches cannot make (word 7) switches 1-3 of S1 stand up in yellow.
#include "DipWord.h"

#include <array>
#include <cstdint>

namespace parmix {

struct DipBlock {
  static constexpr int kSwitches = 10;
  std::uint16_t Bits = 0;      // bit i: switch i is on (up)
  std::uint16_t Highlight = 0; // bit i: switch i is drawn yellow instead of white

  bool IsOn(int i) const { return ((Bits >> i) & 1U) != 0; }
  bool IsHighlighted(int i) const { return ((Highlight >> i) & 1U) != 0; }
  bool operator==(const DipBlock&) const = default;
};

inline std::array<DipBlock, 2> DipBlocksOf(std::uint32_t word)
{
  const auto highlight = static_cast<std::uint16_t>(word == kNoDipWord ? 7U : 0U);
  return {{{static_cast<std::uint16_t>(word & 0x3FFU), highlight},
           {static_cast<std::uint16_t>((word >> 10) & 0x3FFU), 0}}};
}

} // namespace parmix
