#pragma once
// The outcome of reading or writing a data-set file and the message each failure shows. Every device
// window has its own copy of the messages (unit kv73000, kv73200 or kv73800).
#include "DeviceKind.h"
#include "i18n/ResourceString.h"

#include <string_view>

namespace parmix {

enum class DataSetStatus {
  Ok,
  ReadError,          // the file cannot be opened or read
  Corrupt,            // wrong size, unknown layout or checksum mismatch
  VersionUnsupported, // format version other than 1
  WrongKind,          // a data set of another device kind
  WriteError,         // the file cannot be created or written
};

// The device window's unit that owns the data-set messages: "kv73000", "kv73200", "kv73800".
std::string_view DataSetUnitName(DeviceKind kind);

// The message for a failed read or write in the window of the given kind, for example
// {"kv73200.rsdateifehlerhaft", "Datei fehlerhaft!"}; Ok gives an empty Id and text.
ResourceString DataSetMessage(DataSetStatus status, DeviceKind kind);

} // namespace parmix
