#pragma once
// What a failed write leaves in the device, in the user's language: that it may hold part of the
// new settings, or that it refused the write before anything was written; empty when neither.
#include "session/TransferReport.h"

#include <string>

namespace parmix {

std::string WriteStateText(const TransferReport& report);

} // namespace parmix
