#pragma once
// The left half of the universal window: the device picture with a hint per terminal, and the wiring
// picture for the chosen input and connection together with the fields that belong to it (line
// resistance for 2-wire, temperature for the manual cold junction).
#include "sensors/SensorEntry.h"
#include "i18n/ResourceString.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace parmix {

inline constexpr std::string_view kDevicePicture = "IDB_KV73000";     // Image1, 125 × 140
inline constexpr std::string_view kTerminalOverlay = "IDB_KVKLEMMEN"; // terminal numbers, shown under the mouse

struct WiringView {
  std::string_view Picture;    // IDB_4POL, IDB_3POL, IDB_2POL, IDB_TC_INT, IDB_TC_EXT, IDB_MVINP or IDB_POTI
  bool Ofs2WireVisible = false;
  bool ManTempVisible = false;
  bool operator==(const WiringView&) const = default;
};

// entry: the selected row (nullptr: none, shown as a resistance input); connectionPosition: the
// position in the connection list; klSignal: the editable characteristic's input (1 = mV, which is
// wired like the mV inputs).
WiringView WiringOf(const TSensorEntry* entry, int connectionPosition, std::uint8_t klSignal);

// The hint for the terminal under pixel (x, y) of the device picture, e.g. "(7) Versorgung +" in the
// current language; empty when the pixel is on no terminal.
std::string TerminalHintAt(int x, int y);

// The same with the texts of another window's unit, which names the terminals with the same
// identifiers: supply -, supply +, output -, output +, input.
using TerminalNames = std::array<ResourceString, 5>;
std::string TerminalHintAt(int x, int y, const TerminalNames& names);

} // namespace parmix
