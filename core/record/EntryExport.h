#pragma once
// The list of entries as CSV (RFC 4180, one header line, UTF-8) and as JSON, without the
// configuration images; both name the operation by its stable name ("write", "verify", "compare").
#include "record/CommissioningEntry.h"

#include <string>
#include <vector>

namespace parmix {

std::string EntriesCsv(const std::vector<const CommissioningEntry*>& entries);
std::string EntriesJson(const std::vector<const CommissioningEntry*>& entries);

} // namespace parmix
