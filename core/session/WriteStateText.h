#pragma once
// What a failed write leaves in the device, in the user's language: that it may hold part of the
// new settings, that it refused the write before anything was written, that the read-back found
// other values (each named: the device's against the one sent), or that the write could not be
// read back; empty when none of these.
#include "session/TransferReport.h"

#include <string>

namespace parmix {

std::string WriteStateText(const TransferReport& report);

// One line per written field the device gives back otherwise: "MbEnde: device 150, sent 200".
std::string VerifyDifferenceLines(const std::vector<FieldDifference>& differences);

} // namespace parmix
