/*
 * Gives the link its time as whole microseconds since construction and hands out Qt-based Modbus
 * timers.
 */
#include "QtLinkClock.h"

#include "QtModbusTimer.h"

namespace parmix {

QtLinkClock::QtLinkClock() { elapsed_.start(); }

std::int64_t QtLinkClock::nowUs() const { return elapsed_.nsecsElapsed() / 1000; }

std::unique_ptr<ModbusTimer> QtLinkClock::createTimer(std::function<void()> onTimeout)
{
  return std::make_unique<QtModbusTimer>(std::move(onTimeout));
}

} // namespace parmix
