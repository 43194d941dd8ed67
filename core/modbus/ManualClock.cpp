/*
 * Implements a clock whose timers add themselves to its list on construction and remove themselves
 * on destruction. It fires active timers in order of due time, ties broken by start order, and
 * only when advanceUs, runNext or runUntil move time on. If the clock is destroyed first, each
 * timer is detached, so it neither touches the list nor starts again.
 */
#include "modbus/ManualClock.h"

#include <algorithm>
#include <utility>

namespace parmix {

class ManualClock::Timer : public ModbusTimer {
public:
  Timer(ManualClock& clock, std::function<void()> onTimeout) : clock_(&clock), onTimeout_(std::move(onTimeout))
  {
    clock_->timers_.push_back(this);
  }
  ~Timer() override
  {
    if (clock_ != nullptr)
      std::erase(clock_->timers_, this);
  }
  void start(int ms) override
  {
    if (clock_ == nullptr)
      return;
    // Even a start of 0 ms falls due 1 µs ahead, so the due time is always later than now:
    // start(0) at 5 µs is due at 6 µs.
    intervalUs_ = std::max<std::int64_t>(1, std::int64_t{ms} * 1000);
    dueUs_ = clock_->nowUs_ + intervalUs_;
    // The start order breaks ties between timers due at the same moment.
    order_ = ++clock_->sequence_;
    active_ = true;
  }
  void stop() override { active_ = false; }
  bool isActive() const override { return active_; }

  void fire()
  {
    // Adding to the old due time keeps the period from drifting: a 100 ms timer reached late by
    // one large advanceUs still fires at 100, 200 and 300 ms.
    dueUs_ += intervalUs_; // periodic, like a QTimer; the callback may restart or stop it
    order_ = ++clock_->sequence_;
    const std::function<void()> onTimeout = onTimeout_; // the callback may destroy this timer
    onTimeout();
  }
  void detach() { clock_ = nullptr; }

  ManualClock* clock_;
  std::function<void()> onTimeout_;
  std::int64_t intervalUs_ = 0;
  std::int64_t dueUs_ = 0;
  std::uint64_t order_ = 0;
  bool active_ = false;
};

ManualClock::ManualClock() = default;

ManualClock::~ManualClock()
{
  for (Timer* timer : timers_)
    timer->detach();
}

std::unique_ptr<ModbusTimer> ManualClock::createTimer(std::function<void()> onTimeout)
{
  return std::make_unique<Timer>(*this, std::move(onTimeout));
}

ManualClock::Timer* ManualClock::nextDue() const
{
  Timer* next = nullptr;
  for (Timer* timer : timers_) {
    if (!timer->active_)
      continue;
    if (next == nullptr || timer->dueUs_ < next->dueUs_ ||
        (timer->dueUs_ == next->dueUs_ && timer->order_ < next->order_))
      next = timer;
  }
  return next;
}

std::int64_t ManualClock::nextDueUs() const
{
  const Timer* next = nextDue();
  return next == nullptr ? -1 : next->dueUs_;
}

void ManualClock::advanceUs(std::int64_t us)
{
  const std::int64_t end = nowUs_ + us;
  // nextDue is searched anew after each firing, because a callback may start, stop or destroy
  // timers. A timer started by a callback fires within this advance if it falls due before end.
  for (Timer* next = nextDue(); next != nullptr && next->dueUs_ <= end; next = nextDue()) {
    // The max keeps time from going back when a timer was already overdue.
    nowUs_ = std::max(nowUs_, next->dueUs_);
    next->fire();
  }
  nowUs_ = std::max(nowUs_, end);
}

bool ManualClock::runNext()
{
  Timer* next = nextDue();
  if (next == nullptr)
    return false;
  nowUs_ = std::max(nowUs_, next->dueUs_);
  next->fire();
  return true;
}

bool ManualClock::runUntil(const std::function<bool()>& done, std::int64_t limitMs)
{
  const std::int64_t end = nowUs_ + limitMs * 1000;
  while (!done()) {
    const std::int64_t due = nextDueUs();
    // When no timer falls due within the limit, time jumps to the limit and done() gets one last
    // check.
    if (due < 0 || due > end) {
      nowUs_ = std::max(nowUs_, end);
      return done();
    }
    runNext();
  }
  return true;
}

} // namespace parmix
