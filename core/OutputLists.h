#pragma once
// The output list and the list of behaviours on sensor error, per device kind. Items with an empty
// Id are fixed texts that are not translated.
#include "DeviceKind.h"
#include "i18n/ResourceString.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

// Universal: the eight fixed outputs (codes 0-7) and, from firmware 0x200, the adjustable voltage and
// current outputs (8, 9). Pt and thermocouple: codes 0-3. The list position equals the output code.
std::span<const ResourceString> OutputItems(DeviceKind kind, std::uint16_t firmware);


// Number of items of the error list: universal four for firmware >= 0x200 and for the adjustable
// outputs 8 and 9, otherwise two; Pt and thermocouple two.
int ErrorItemCount(DeviceKind kind, std::uint16_t firmware, int outputCode);

// The universal error items for an output code (0-9; anything else counts as 0). upscale and
// downscale are the translated texts of rs::kv73000::rsaufsteuernd and rs::kv73000::rsabsteuernd; numbers with a decimal
// point in the fixed texts are written with a comma for language "de"; the adjustable outputs show
// outBegin and outEnd with one decimal and the given separator.
std::vector<std::string> UniversalErrorItems(int outputCode, std::uint16_t firmware, std::string_view upscale,
                                             std::string_view downscale, std::string_view language, float outBegin,
                                             float outEnd, char decimalSeparator);

// The two error items of the Pt and thermocouple window for an output (0-3; anything else counts as
// 0): the level above the range, then the level below it. Not translated.
std::array<std::string_view, 2> PtTcErrorItems(int outputCode);

} // namespace parmix
