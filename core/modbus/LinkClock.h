#pragma once
// Time for the device link: the master's timer, the session's guards and the emulated
// transmitter's answers all come from one clock. The program uses Qt's timers; tests and the fuzz
// harness use ManualClock, which moves only when told, so no test waits for real.
#include "modbus/ModbusPort.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace parmix {

class LinkClock {
public:
  virtual ~LinkClock() = default;
  // Microseconds since an arbitrary start; never goes back.
  virtual std::int64_t nowUs() const = 0;
  // A periodic timer on this clock that calls onTimeout each time it fires.
  virtual std::unique_ptr<ModbusTimer> createTimer(std::function<void()> onTimeout) = 0;
};

} // namespace parmix
