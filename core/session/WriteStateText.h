#pragma once
// What a failed write leaves in the device, in the user's language: that it may hold part of the
// new settings, that it refused the write before anything was written, or that every write was
// confirmed but could not be read back; empty when none of these (a read-back that found other
// values is the failure itself: LinkFailureText names the fields).
#include "session/TransferReport.h"

#include <string>

namespace parmix {

std::string WriteStateText(const TransferReport& report);

// One line per written field the device gives back otherwise: "MbEnde: device 150, sent 200".
std::string VerifyDifferenceLines(const std::vector<FieldDifference>& differences);

} // namespace parmix
