#pragma once
// The columns of a commissioning sheet: a header in German, English or French, or the record's own
// field name (MessStelle, Sensor, MbAnfang, ...), names what the column holds.
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

// The column of the device kind; every other column is a field of the record.
inline constexpr std::string_view kKindColumn = "kind";

// The record field (or kKindColumn) a header names; nullopt for a header the sheet cannot take. Case,
// blanks, '_', '-' and '.' do not count ("Range begin", "range_begin", "MbAnfang").
std::optional<std::string> ColumnOfHeader(std::string_view header);

// The header key compared: ASCII letters in lower case, without blanks, '_', '-', '.' and '/'.
std::string HeaderKey(std::string_view header);

} // namespace parmix
