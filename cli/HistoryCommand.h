#pragma once
// parmix-cli history: the commissioning record from the command line.
//
//   history [--tag T] [--serial S] [--since DATE] [--json|--csv] [--db DB] [--lang L]
//       the entries newest first, filtered as the record's window filters them
//   history --restore ID [--before] -o FILE.dat [--db DB] [--lang L]
//       the configuration after (or before) the entry as a data-set file, byte for byte as recorded
//
// It takes the arguments after the command word and parses them itself. Status 0 on success, 1 when
// the database cannot be read, the entry is unknown or damaged, or the file cannot be written, 2 for a
// malformed command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace parmix::cli {

int HistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
