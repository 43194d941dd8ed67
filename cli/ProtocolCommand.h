#pragma once
// parmix-cli protocol FILE -o OUT.pdf [--lang de|en|fr] [--unit C|F]: the configuration protocol of
// a data set as PDF, the same as the device window's export of that record, without a display.
// Part of parmix-cli-protocol, which needs a QGuiApplication on the offscreen platform.
#include "CliArguments.h"

#include <iosfwd>

namespace parmix::cli {

int ProtocolCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
