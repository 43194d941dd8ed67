#pragma once
// The file name the save dialog proposes for a new data set: tag, type number and date,
// e.g. "TT_101_73000_2026-12-11.dat".
#include "DeviceKind.h"

#include <string>
#include <string_view>

namespace parmix {

// base := type number of the kind; a tag that is not empty after trimming blanks and control
// characters goes in front as tag + "_" (as UTF-8, TextFromStoredBytes); the base is made
// file-name-safe and gets "_YYYY-MM-DD.dat".
std::string ProposedDataSetName(std::string_view tag, DeviceKind kind, int year, int month, int day);

// The same with today's local date.
std::string ProposedDataSetName(std::string_view tag, DeviceKind kind);

} // namespace parmix
