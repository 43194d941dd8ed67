#pragma once
// The Modbus master's timer on a QTimer: periodic, restarted by the master with the interval it
// needs (25 ms end of frame, 1000 ms response timeout); each tick calls the given function.
#include "modbus/ModbusPort.h"

#include <QTimer>

#include <functional>

namespace parmix {

class QtModbusTimer : public ModbusTimer {
public:
  explicit QtModbusTimer(std::function<void()> onTimeout);

  void start(int ms) override;
  void stop() override;
  bool isActive() const override;

private:
  QTimer timer_;
  std::function<void()> onTimeout_;
};

} // namespace parmix
