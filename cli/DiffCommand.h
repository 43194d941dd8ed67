#pragma once
// parmix-cli diff A B: two configurations, each a data-set file or the device on --port, compared
// field by field (see compare/DeviceComparison.h for what is compared and what is left out).
#include <iosfwd>
#include <string>
#include <vector>

namespace parmix::cli {

// operands are the sides' data-set files ("-" reads standard input): two files, or one file and the
// device on port (the file is A, the device B). language names sensors and outputs ("de", "en",
// "fr"); the labels follow the catalog the program switched to. Prints the differing fields as
// text or, with json, as one object with "format", then what was not compared. Status 0 when equal,
// 1 when different, 2 on errors (a file that cannot be read, no answer from the device, not two
// sides). A compare with the device is kept in the commissioning record named by db (as --db takes
// it; empty: PARMIX_DB, the setting, the default file).
int DiffCommand(const std::vector<std::string>& operands, const std::string& port, const std::string& db, bool json,
                const std::string& language, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
