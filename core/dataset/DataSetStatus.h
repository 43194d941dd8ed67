#pragma once
// The outcome of reading or writing a data-set file and the message each failure shows. Every device
// window has its own copy of the messages (unit kv73000, kv73200 or kv73800).
#include "DeviceKind.h"
#include "i18n/ResourceString.h"

#include <filesystem>
#include <string>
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

// The translated message of a failed read or write; for a file that could not be read or written it
// goes on with the file and the system's reason:
//   "Fehler beim Schreiben der Datei!\n/home/anna/TT_101.dat: the file is read-only"
std::string DataSetFailureText(DataSetStatus status, DeviceKind kind, const std::filesystem::path& path,
                               std::string_view reason);

} // namespace parmix
