#pragma once
// The device record as JSON: one key per field, named exactly as the record names it, plus "kind"
// (the type number) and "DipWord". Singles are written so that they read back as the same single.
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <cstdint>
#include <string>

namespace parmix {

enum class JsonFields {
  DataSet,   // the fields the data-set file of the kind stores
  WholeRecord // every field, including PcMode, Info20, SpareLong and the DIP block
};

std::string RecordToJson(const TDeviceParams& params, DeviceKind kind, std::uint32_t dipWord, JsonFields fields);

// A JSON string literal of stored text: UTF-8 as it is, other bytes as Windows-1252 characters
// (TextFromStoredBytes), control characters escaped; any record text gives valid UTF-8 JSON.
std::string JsonString(std::string_view text);

} // namespace parmix
