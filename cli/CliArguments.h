#pragma once
// The command line of parmix-cli: a command, its positional arguments and the options.
#include <optional>
#include <string>
#include <vector>

namespace parmix::cli {

struct CliArguments {
  std::string Command;                 // new, show, set, codes, ports, detect, read, write, help; empty: none given
  std::vector<std::string> Positional; // FILE and Field=Value pairs
  std::string Language;                // de, en, fr (from --lang or the locale)
  std::string Kind;                    // --kind: 73000, 73200, 73800 or auto
  std::string Output;                  // -o FILE
  std::string Port;                    // --port P
  std::string Firmware;                // --firmware F (codes)
  std::string Unit = "C";              // --unit C|F: temperature unit of the protocol
  bool Json = false;
  bool Force = false;
  bool Trace = false;                  // --trace: the line's traffic to stderr (device commands)
  std::string TraceFile;               // --trace-file FILE: the line's traffic into FILE
};

// Parses argv; on a malformed command line returns nullopt and sets error to a clear message.
std::optional<CliArguments> ParseArguments(const std::vector<std::string>& args, const std::string& localeName,
                                           std::string& error);

// The command of a command line: the first argument that is neither an option nor an option's
// value, wherever the options stand ("--lang de protocol F" and "protocol F --lang de" alike); empty
// when there is none.
std::string CommandOf(const std::vector<std::string>& args);

// The arguments with the command moved to the front, the rest in their order.
std::vector<std::string> CommandFirst(const std::vector<std::string>& args);

// The language the program chooses for a locale name such as "de_DE.UTF-8": de and fr are kept,
// anything else is en.
std::string LanguageOfLocale(const std::string& localeName);

std::string UsageText();

} // namespace parmix::cli
