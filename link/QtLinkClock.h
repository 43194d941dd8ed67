#pragma once
// The link's clock in the program: a monotonic clock and Qt's precise timers on the GUI thread.
#include "modbus/LinkClock.h"

#include <QElapsedTimer>

namespace parmix {

class QtLinkClock : public LinkClock {
public:
  QtLinkClock();
  std::int64_t nowUs() const override;
  std::unique_ptr<ModbusTimer> createTimer(std::function<void()> onTimeout) override;

private:
  QElapsedTimer elapsed_;
};

} // namespace parmix
