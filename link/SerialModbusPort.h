#pragma once
// The serial port of the Modbus master on QSerialPort, with the transmitters' line settings:
// 9600 baud, 8 data bits, even parity, 2 stop bits, no flow control, DTR and RTS held off.
// Received bytes and breakdowns of an open port (device unplugged) go to the port's handlers.
#include "modbus/ModbusPort.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

namespace parmix {

class SerialModbusPort : public QObject, public ModbusPort {
  Q_OBJECT

public:
  explicit SerialModbusPort(QObject* parent = nullptr);

  bool isOpen() const override;
  bool open(const std::string& portName) override;
  void close() override;
  bool write(std::span<const std::uint8_t> bytes) override;
  void purge() override;
  void discardInput() override;
  std::string errorString() const override;
  PortErrorCode openError() const override { return openError_; }

  // The underlying port, for its settings and handle.
  const QSerialPort& serialPort() const { return serial_; }

private:
  void onReadyRead();
  void onErrorOccurred(QSerialPort::SerialPortError error);

  QSerialPort serial_;
  QString errorString_;
  PortErrorCode openError_ = PortErrorCode::CannotOpen;
  bool opening_ = false; // errors while opening are reported by open()'s result, not as a breakdown
};

} // namespace parmix
