/*
 * Looks device kinds up in kDeviceTable, where a kind's value is its row index, and builds the
 * kind's texts from that row.
 */
#include "DeviceKind.h"

namespace parmix {

std::string KindName(DeviceKind kind) { return "KV " + std::string(TypeNumberOf(kind)); }

std::string_view DeviceDescription(DeviceKind kind, std::string_view language)
{
  const TDeviceNames& row = DeviceNames(kind);
  if (language == "de")
    return row.DescriptionDe;
  if (language == "fr")
    return row.DescriptionFr;
  return row.DescriptionEn;
}

std::optional<DeviceKind> KindOfIdentity(std::uint8_t type, std::uint8_t variant)
{
  std::optional<DeviceKind> found;
  // Every row is checked, so a later match overwrites an earlier one; with the current table, type
  // 2 variant 8 gives Thermocouple and type 2 variant 5 gives no kind.
  for (int row = 0; row < static_cast<int>(kDeviceTable.size()); ++row)
    if (kDeviceTable[row].TypeCode == type && kDeviceTable[row].VariantCode == variant)
      found = static_cast<DeviceKind>(row);
  return found;
}

std::optional<DeviceKind> KindOfTypeNumber(std::string_view typeNumber)
{
  // The comparison is exact, so "73200 " with a trailing blank finds no kind.
  for (int row = 0; row < static_cast<int>(kDeviceTable.size()); ++row)
    if (kDeviceTable[row].TypeNumber == typeNumber)
      return static_cast<DeviceKind>(row);
  return std::nullopt;
}

} // namespace parmix
