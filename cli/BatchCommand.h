#pragma once
// parmix-cli batch: a commissioning sheet (CSV or a folder of data sets) from the command line.
//
//   batch check SHEET [--lang L]
//       checks every line; status 0 all good, 1 refusals listed, 2 the sheet cannot be read
//   batch run SHEET --port P [--protocols DIR] [--from TAG] [--auto] [--summary FILE.csv]
//             [--stop-on-error] [--db DB] [--poll MS] [--lang L]
//       writes the points device after device (BatchRun.h)
//
// It takes the arguments after the command word and parses them itself.
#include "BatchRun.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace parmix::cli {

int BatchCommand(const std::vector<std::string>& args, const std::string& language, const PaintProgram& paint,
                 std::ostream& out, std::ostream& err);

} // namespace parmix::cli
