#pragma once
// --trace and --trace-file of the commands that talk to a device: every frame the master sends and
// receives, each timeout, give-up and dropped byte, one line each (TrafficLine), written as it
// happens to standard error and/or the file, with the time counted from the first line.
//
//   ModbusLink link;
//   CliTrace trace;
//   if (!trace.Start(link, args.Trace, args.TraceFile, err))
//     return 2; // the file cannot be written; err says so
#include "modbus/TrafficObserver.h"

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

namespace parmix {
class ModbusLink;
}

namespace parmix::cli {

class CliTrace : public TrafficObserver {
public:
  CliTrace() = default;
  ~CliTrace() override;
  CliTrace(const CliTrace&) = delete;
  CliTrace& operator=(const CliTrace&) = delete;

  // Attaches to the link's master when toErr is set (lines to err) or file is not empty (the file
  // is created or emptied); nothing when neither. False, with the file named and the system's reason
  // written to err, when the file cannot be opened for writing.
  bool Start(ModbusLink& link, bool toErr, const std::string& file, std::ostream& err);

  void onTraffic(const TrafficEntry& entry) override;

private:
  ModbusLink* link_ = nullptr;
  std::ostream* err_ = nullptr;
  std::ofstream file_;
  bool started_ = false;
  std::int64_t originUs_ = 0;
};

} // namespace parmix::cli
