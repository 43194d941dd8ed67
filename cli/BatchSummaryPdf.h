#pragma once
// The summary of a batch run as PDF, painted by parmix-cli-protocol from the summary CSV that
// parmix-cli batch run wrote:
//
//   parmix-cli-protocol batch-summary SUMMARY.csv -o SUMMARY.pdf [--lang de|en|fr]
//
// A table of the points (tag, kind, serial number, outcome in words, time, protocol file) under the
// list's title, on as many A4 pages as it takes. Status 0, 1 when the CSV cannot be read or the PDF
// written, 2 for a malformed command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace parmix::cli {

inline constexpr std::string_view kBatchSummaryMode = "batch-summary";

int BatchSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
