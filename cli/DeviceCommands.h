#pragma once
// The device commands of parmix-cli: detect, read, write. Each returns the exit status.
#include "CliArguments.h"

#include <iosfwd>

namespace parmix::cli {

// write to a device on its DIP switches: only the tag was written, the settings did not reach it.
inline constexpr int kExitTagOnly = 3;

int DetectCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int ReadCommand(const CliArguments& args, std::ostream& out, std::ostream& err);
int WriteCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
