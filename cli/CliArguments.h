#pragma once
// The command line of parmix-cli: a command, its positional arguments and the options. Options may
// stand before or after the command, as "--opt value" or "--opt=value"; "--" ends the options; each
// command takes only its own options (CliUsage.h lists them).
#include <optional>
#include <string>
#include <vector>

namespace parmix::cli {

struct CliArguments {
  std::string Command;                 // new, show, set, codes, ports, detect, read, write, watch, protocol, help; empty: none given
  std::vector<std::string> Positional; // FILE and Field=Value pairs ("-": standard input)
  std::string Language;                // de, en, fr (from --lang or the locale)
  std::string Kind;                    // --kind: 73000, 73200, 73800 or auto
  std::string Output;                  // -o FILE ("-": standard output)
  std::string Port;                    // --port P
  std::string Firmware;                // --firmware F (codes)
  std::string Unit = "C";              // --unit C|F: temperature unit of the protocol
  bool Json = false;
  bool Force = false;
  bool NoVerify = false; // --no-verify: a write is not read back
  std::string Db;        // --db: the commissioning record's database (empty: PARMIX_DB, the setting, the default)
  bool Trace = false;                  // --trace: the line's traffic to stderr (device commands)
  std::string TraceFile;               // --trace-file FILE: the line's traffic into FILE
  bool Help = false;                   // --help: the usage of Command (of every command when none)
  bool Version = false;                // --version
  // watch
  int IntervalMs = 500;    // --interval MS: the diagnosis window's poll
  bool Csv = false;        // --csv
  std::string CsvDialect;  // --csv-dialect comma|semicolon; empty: the one of the language
  int GiveUpMs = 10000;    // --give-up MS: no answer for this long ends the watch with status 1
  int Count = 0;           // --count N: polls to print; 0 until interrupted
};

// Parses the arguments after the program name. On a malformed command line returns nullopt and sets
// error to one short line ("unknown option --x"); command then holds the command when one was
// recognised, so that the caller can point to that command's help.
std::optional<CliArguments> ParseArguments(const std::vector<std::string>& args, const std::string& localeName,
                                           std::string& error, std::string* command = nullptr);

// The language the program chooses for a locale name such as "de_DE.UTF-8": de and fr are kept,
// anything else is en.
std::string LanguageOfLocale(const std::string& localeName);

// "parmix-cli: <error>; see parmix-cli [COMMAND ]--help": the short answer to a malformed line.
std::string UsageErrorText(const std::string& error, const std::string& command);

} // namespace parmix::cli
