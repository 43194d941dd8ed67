#include "QtModbusTimer.h"

#include <utility>

namespace parmix {

QtModbusTimer::QtModbusTimer(std::function<void()> onTimeout) : onTimeout_(std::move(onTimeout))
{
  timer_.setSingleShot(false);
  // The end-of-frame gap is only 25 ms; a coarse timer could be off by more than a character time.
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { onTimeout_(); });
}

void QtModbusTimer::start(int ms) { timer_.start(ms); }
void QtModbusTimer::stop() { timer_.stop(); }
bool QtModbusTimer::isActive() const { return timer_.isActive(); }

} // namespace parmix
