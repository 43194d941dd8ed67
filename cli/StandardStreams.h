#pragma once
// "-" as a file argument: a data set read from standard input or written to standard output, so
// that parmix-cli stands in a pipe (parmix-cli read --port P -o - | parmix-cli show -).
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "dataset/StoredDataSet.h"

#include <iosfwd>
#include <string>

namespace parmix::cli {

inline bool IsStandardStream(const std::string& path) { return path == "-"; }

// The path as messages name it: "standard input" (in the user's language) for "-".
std::string ArgumentText(const std::string& path);

// The data set of a file argument; "-" reads it from standard input (as many bytes as a data-set
// file may have), checked as a file is.
StoredDataSet ReadDataSetArgument(const std::string& path);

// Writes the data set's file bytes to out; false (with the reason on err) when it fails.
bool WriteDataSetTo(std::ostream& out, const TDeviceParams& params, DeviceKind kind, std::ostream& err);

} // namespace parmix::cli
