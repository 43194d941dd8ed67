#pragma once
// The values of a commissioning sheet's cells: a code ("1") or the name a list of the configuration
// window shows, in German, English or French ("Pt 100", "3-Leiter", "4 ... 20 mA", "fallend"), and
// numbers with a decimal comma or point. An error behaviour such as "22 mA; aufsteuernd" is also
// named by its level ("22 mA") or its word ("aufsteuernd").
#include "DeviceKind.h"
#include "sensors/SensorEntry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

// The code the cell names, or nullopt when it names nothing of the list. Names are compared without
// case, blanks, '-', '_', '.', ',' and '…', so "PT-100" is "Pt 100" and "4-20 mA" is "4 ... 20 mA".
std::optional<int> SensorCodeOfCell(DeviceKind kind, std::string_view cell);
std::optional<int> ConnectionCodeOfCell(DeviceKind kind, const TSensorEntry& entry, std::string_view cell);
std::optional<int> OutputCodeOfCell(DeviceKind kind, std::string_view cell);
std::optional<int> CharacteristicCodeOfCell(std::string_view cell);
std::optional<int> ErrorCodeOfCell(DeviceKind kind, int outputCode, std::string_view cell);

// "73000", "KV 73000", "KV73200" or the model name: the kind; nullopt for anything else.
std::optional<DeviceKind> KindOfCell(std::string_view cell);

// "12,5", "12.5", "-50", "1e3": the number; nullopt for anything else.
std::optional<float> NumberOfCell(std::string_view cell);

// The key names are compared by.
std::string ValueKey(std::string_view text);

} // namespace parmix
