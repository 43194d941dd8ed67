/*
 * Polls the condition between event-loop passes of at most 5 ms and 1 ms sleeps, returning false
 * at the deadline. Pump is the same loop with a condition that never holds.
 */
#include "EventPump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace parmix::test {

bool PumpUntil(const std::function<bool()>& done, int guardMs)
{
  const QDeadlineTimer deadline(guardMs);
  while (!done()) {
    if (deadline.hasExpired())
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

void Pump(int ms)
{
  PumpUntil([] { return false; }, ms);
}

} // namespace parmix::test
