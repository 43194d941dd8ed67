#pragma once
// The device link as the windows and the command-line tool see it: the Modbus master on the serial
// port, its timer, and the program-wide step code ModbusStep of the running request chain.
//
//   link.master().SetPortName("/dev/ttyUSB0");
//   link.master().SetResponseHandler(handler);   // switches on link.ModbusStep
//   link.ModbusStep = 1;
//   link.master().SendRequest(kReadHoldingRegisters, ReadHoldingRegistersData(3000, 2));
//   bool finished = link.waitUntilIdle(3000);
//
// Port failures never throw; they are emitted as portError with a text for the user and kept in
// master().lastError().
#include "QtModbusTimer.h"
#include "SerialModbusPort.h"
#include "modbus/ModbusMaster.h"

#include <QObject>
#include <QString>

namespace parmix {

class ModbusLink : public QObject {
  Q_OBJECT

public:
  explicit ModbusLink(QObject* parent = nullptr);

  ModbusMaster& master() { return master_; }
  const ModbusMaster& master() const { return master_; }

  // Processes Qt events until ModbusStep is 0 or guardMs have passed; at the guard's end it forces
  // ModbusStep to 0 and returns false.
  bool waitUntilIdle(int guardMs);

  // Step of the running request chain, 0 = none. The master sets it to 0 when a good answer
  // arrives while no response handler is installed.
  int ModbusStep = 0;

signals:
  void portError(const QString& message);

private:
  SerialModbusPort port_;
  QtModbusTimer timer_;
  ModbusMaster master_;
};

} // namespace parmix
