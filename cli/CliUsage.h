#pragma once
// The usage of parmix-cli: each command's synopsis, what it does and the options it takes. The
// parser takes a command's options from here, so the help and what is accepted never differ.
#include <string>
#include <string_view>
#include <vector>

namespace parmix::cli {

struct CommandUsage {
  std::string_view Name;
  std::string_view Synopsis;    // the arguments after the command's name
  std::string_view Description; // indented lines
  std::vector<std::string_view> Options; // long names without "--", beside --lang and --help
};

// Every command in the order the help lists them.
const std::vector<CommandUsage>& Commands();
const CommandUsage* FindCommand(std::string_view name);

// The whole usage (parmix-cli --help).
std::string UsageText();
// One command's usage (parmix-cli COMMAND --help).
std::string CommandUsageText(const CommandUsage& command);

} // namespace parmix::cli
