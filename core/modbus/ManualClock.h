#pragma once
// A clock that moves only when told: advance() fires every timer that falls due on the way, in
// order of their due times, each at its own moment. Tests and the fuzz harness drive the master,
// the session and the emulated transmitter with it.
#include "modbus/LinkClock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace parmix {

class ManualClock : public LinkClock {
public:
  ManualClock();
  ~ManualClock() override;
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  std::int64_t nowUs() const override { return nowUs_; }
  std::unique_ptr<ModbusTimer> createTimer(std::function<void()> onTimeout) override;

  // Moves the time on by us microseconds, firing the timers that fall due.
  void advanceUs(std::int64_t us);
  void advanceMs(std::int64_t ms) { advanceUs(ms * 1000); }
  // Moves on to the next due timer and fires it; false when no timer is active.
  bool runNext();
  // Runs timers until done() holds or limitMs of clock time have passed; whether done() held.
  bool runUntil(const std::function<bool()>& done, std::int64_t limitMs);
  // When the next timer falls due; -1 when none is active.
  std::int64_t nextDueUs() const;

private:
  class Timer;
  friend class Timer;
  Timer* nextDue() const;

  std::int64_t nowUs_ = 0;
  std::uint64_t sequence_ = 0; // timers due at the same moment fire in the order they were started
  std::vector<Timer*> timers_;
};

} // namespace parmix
