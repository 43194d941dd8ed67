#pragma once
// parmix-cli codes: the codes a technician types into Field=Value, per device kind: sensors with their
// limits and connections, outputs, characteristics and behaviours on sensor error, named in --lang.
#include "CliArguments.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace parmix::cli {

int CodesCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

// A firmware word as typed: "0x0210", "528" or the shown form "02.1.0"; nullopt for anything else.
std::optional<std::uint16_t> ParseFirmware(std::string_view text);

} // namespace parmix::cli
