#pragma once
// The device link as the windows and the command-line tool see it: the Modbus master on the chosen
// port, its clock, and the session that runs one operation with the transmitter at a time and owns
// the step code ModbusStep (read it as session().ModbusStep(); nothing outside sets it).
//
//   link.master().SetPortName("/dev/ttyUSB0");
//   link.session().Start(MakeReadOperation(link.session().Identity(), kind, record, done));
//
// The port is the serial port, or an in-process port added under its own name (the emulated
// transmitter of the demo). Port failures never throw; they are emitted as portError with a text in
// the user's language and kept in master().lastError().
#include "modbus/LinkClock.h"
#include "modbus/ModbusMaster.h"
#include "modbus/PortRouter.h"
#include "session/DeviceSession.h"

#include <QObject>
#include <QString>

#include <memory>

namespace parmix {

class SerialModbusPort;

class ModbusLink : public QObject {
  Q_OBJECT

public:
  // Without a clock the link runs on Qt's timers; tests hand in a manual clock.
  explicit ModbusLink(QObject* parent = nullptr, LinkClock* clock = nullptr);
  ~ModbusLink() override;

  ModbusMaster& master() { return *master_; }
  const ModbusMaster& master() const { return *master_; }
  DeviceSession& session() { return *session_; }
  const DeviceSession& session() const { return *session_; }
  LinkClock& clock() { return *clock_; }

  // An in-process port opened under name (see PortRouter).
  void AddPort(const std::string& name, std::unique_ptr<ModbusPort> port) { router_->AddPort(name, std::move(port)); }
  ModbusPort* Port(const std::string& name) { return router_->Port(name); }

signals:
  void portError(const QString& message);
  void busyChanged(bool busy);

private:
  // The copy of the step that the master and the session are built on; only they write it.
  int publishedStep_ = 0;
  std::unique_ptr<LinkClock> ownClock_;
  LinkClock* clock_;
  std::unique_ptr<SerialModbusPort> serial_;
  std::unique_ptr<PortRouter> router_;
  std::unique_ptr<ModbusTimer> timer_;
  std::unique_ptr<ModbusMaster> master_;
  std::unique_ptr<DeviceSession> session_;
};

} // namespace parmix
