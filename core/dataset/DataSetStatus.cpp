#include "DataSetStatus.h"

#include <array>

namespace parmix {
namespace {

// One row per device window; the columns follow DataSetStatus from ReadError to WriteError.
struct UnitMessages {
  std::string_view Unit;
  std::array<std::string_view, 5> Ids;
};

constexpr std::array<UnitMessages, 3> kUnitMessages{{
    {"kv73000",
     {"kv73000.rsfehlerbeimlesenderda", "kv73000.rsdateifehlerhaft", "kv73000.rsdatensatzversionwird",
      "kv73000.rsdatensatzpasstnichtz", "kv73000.rsfehlerbeimschreibend"}},
    {"kv73200",
     {"kv73200.rsfehlerbeimlesenderda", "kv73200.rsdateifehlerhaft", "kv73200.rsdatensatzversionwird",
      "kv73200.rsdatensatzpasstnichtz", "kv73200.rsfehlerbeimschreibend"}},
    {"kv73800",
     {"kv73800.rsfehlerbeimlesenderda", "kv73800.rsdateifehlerhaft", "kv73800.rsdatensatzversionwird",
      "kv73800.rsdatensatzpasstnichtz", "kv73800.rsfehlerbeimschreibend"}},
}};

constexpr std::array<std::string_view, 5> kBuiltinTexts{
    "Fehler beim Lesen der Datei!",
    "Datei fehlerhaft!",
    "Datensatz-Version wird nicht unterstuetzt!",
    "Datensatz passt nicht zum Geraet!",
    "Fehler beim Schreiben der Datei!",
};

const UnitMessages& MessagesOf(DeviceKind kind) { return kUnitMessages[static_cast<std::size_t>(kind)]; }

} // namespace

std::string_view DataSetUnitName(DeviceKind kind) { return MessagesOf(kind).Unit; }

ResourceString DataSetMessage(DataSetStatus status, DeviceKind kind)
{
  if (status == DataSetStatus::Ok)
    return {};
  const auto column = static_cast<std::size_t>(status) - static_cast<std::size_t>(DataSetStatus::ReadError);
  return {MessagesOf(kind).Ids[column], kBuiltinTexts[column]};
}

} // namespace parmix
