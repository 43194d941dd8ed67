/*
 * Maps the selected sensor class and connection list position to a wiring picture and its extra
 * fields, and maps a pixel of the device picture to a terminal hint through a fixed table of
 * rectangles. Both lookups depend only on their arguments; only the hint reads the current
 * language through Tr.
 */
#include "kv73000/TerminalView.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <array>

namespace parmix {
namespace {

// The order matches the TerminalNames array, as Role values index it directly.
enum Role { SupplyMinus, SupplyPlus, OutputMinus, OutputPlus, Input };

struct TerminalRegion {
  int Left, Right, Top, Bottom; // inclusive pixel ranges on the device picture
  const char* Number;
  Role Name;
};

// Output and supply terminals 5-8 on the upper edge, the input terminals 1-4 on the lower edge;
// the first region that holds the pixel wins.
constexpr std::array<TerminalRegion, 8> kTerminals{{
    {84, 104, 2, 31, "(8) ", SupplyMinus},
    {63, 82, 10, 38, "(7) ", SupplyPlus},
    {41, 61, 17, 45, "(6) ", OutputMinus},
    {19, 39, 28, 54, "(5) ", OutputPlus},
    {84, 104, 96, 125, "(4) ", Input},
    {63, 82, 103, 131, "(3) ", Input},
    {41, 61, 108, 136, "(2) ", Input},
    {19, 39, 114, 140, "(1) ", Input},
}};

constexpr TerminalNames kUniversalTerminalNames{{rs::kv73000::rshilfsenergieminus, rs::kv73000::rshilfsenergieplus,
                                                 rs::kv73000::rsausgangminus, rs::kv73000::rsausgangplus,
                                                 rs::kv73000::rseingang}};

constexpr std::uint8_t kEditableCharacteristic = 30;

} // namespace

WiringView WiringOf(const TSensorEntry* entry, int connectionPosition, std::uint8_t klSignal)
{
  // No selected row is wired as a resistance input; code 30 with signal 1 is wired as a mV input.
  std::uint8_t klasse = entry != nullptr ? entry->Klasse : kKlasseResistance;
  if (entry != nullptr && entry->Code == kEditableCharacteristic && klSignal == 1)
    klasse = kKlasseMillivolt;
  switch (klasse) {
  case kKlasseMillivolt: return {"IDB_MVINP", false, false};
  case kKlasseThermocouple:
    return {connectionPosition == 1 ? "IDB_TC_EXT" : "IDB_TC_INT", false, connectionPosition == 3};
  case kKlassePotentiometer: return {"IDB_POTI", false, false};
  default: break;
  }
  // Resistance and every other class fall through to the connection position: 1 three-wire, 2
  // two-wire with the line resistance field, anything else four-wire.
  switch (connectionPosition) {
  case 1: return {"IDB_3POL", false, false};
  case 2: return {"IDB_2POL", true, false};
  default: return {"IDB_4POL", false, false};
  }
}

std::string TerminalHintAt(int x, int y, const TerminalNames& names)
{
  for (const TerminalRegion& t : kTerminals)
    if (x >= t.Left && x <= t.Right && y >= t.Top && y <= t.Bottom)
      return t.Number + Tr(names[static_cast<std::size_t>(t.Name)]);
  return {};
}

std::string TerminalHintAt(int x, int y) { return TerminalHintAt(x, y, kUniversalTerminalNames); }

} // namespace parmix
