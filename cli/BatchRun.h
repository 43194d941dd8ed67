#pragma once
// parmix-cli batch run: the points of a checked sheet written device after device on one port.
//
// For each point: a refused line is named and skipped (or stops the run with StopOnError); else the
// run waits for a device (reading the port every PollMs), names a device of another kind and waits
// for one of the point's kind (s + Enter skips the point), asks before writing a device it wrote
// already (y + Enter), says which point it writes into which device, writes and reads back, keeps
// the entry in the commissioning record and writes the point's protocol into ProtocolDir. Then it
// waits for Enter (q + Enter stops), or with Auto goes on at once and waits for a device with another
// serial number. Ctrl+C stops between devices: the device being written is finished first.
#include "BatchInput.h"
#include "batch/CommissioningSheet.h"

#include <functional>
#include <iosfwd>
#include <string>

namespace parmix::cli {

struct BatchRunOptions {
  std::string Port;
  std::string ProtocolDir; // empty: no protocols
  std::string From;        // the tag to begin at; empty: the first line
  std::string Summary;     // the summary CSV (its PDF beside it); empty: none
  std::string Database;    // --db; empty: PARMIX_DB, the setting, the default
  std::string Language;
  bool Auto = false;
  bool StopOnError = false;
  int PollMs = 500;
};

// Paints a PDF with parmix-cli-protocol: its arguments; returns an error text, empty on success.
using PaintProgram = std::function<std::string(const std::vector<std::string>& arguments)>;

// Status 0 when every point of the run was written and read back equal, 1 otherwise (a refused,
// failed, unconfirmed or skipped point, or one not reached), 2 when --from names no point.
int RunBatch(const CommissioningSheet& sheet, const BatchRunOptions& options, BatchInput& input,
             const PaintProgram& paint, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
