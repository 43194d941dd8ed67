#pragma once
// parmix-cli watch: the diagnosis poll on the command line. One line per poll (time, measured
// value with its unit, output with its unit and percentage, status word and the lit status lamps
// in words), or CSV rows, and a no-answer line for each interval in which the device said nothing,
// until SIGINT (Ctrl+C) or SIGTERM (exit status 0), until --count polls have been printed (0), or
// until the device has not answered for --give-up ms or the port fails (1, with the reason).
#include "CliArguments.h"
#include "live/DiagnosisCsv.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace parmix::cli {

struct WatchOptions {
  std::string Port;
  int IntervalMs = 500;  // the diagnosis window's poll
  bool Csv = false;
  CsvDialect Dialect = CsvDialect::Comma; // of the CSV rows
  int GiveUpMs = 10000;  // no answer for this long ends the watch with status 1
  int Count = 0;         // polls to print; 0: until interrupted
  std::string Language;  // de, en, fr
  bool Trace = false;    // --trace: the line's traffic to stderr
  std::string TraceFile; // --trace-file FILE: the line's traffic into FILE
};

// The watch's options from the command line. On a mistake: no value, and error says why.
std::optional<WatchOptions> WatchOptionsOf(const CliArguments& args, std::string& error);

// Exit status 0, 1 (the port cannot be opened or failed, the device stopped answering, refused the
// identity read or is of another type, the output cannot be written), 2 (bad arguments).
int WatchCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
