#pragma once
// The serial port of the Modbus master on QSerialPort, with the transmitters' line settings:
// 9600 baud, 8 data bits, even parity, 2 stop bits, no flow control, DTR and RTS held off.
// Received bytes and breakdowns of an open port (device unplugged) are announced by signals.
#include "modbus/ModbusPort.h"

#include <QByteArray>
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
  std::string errorString() const override;

  // The underlying port, for its settings and handle.
  const QSerialPort& serialPort() const { return serial_; }

signals:
  void bytesReceived(const QByteArray& bytes);
  // The open port stopped working; the message says which port and why. The port is still open:
  // whoever handles the signal closes it.
  void failed(const QString& message);

private:
  void onErrorOccurred(QSerialPort::SerialPortError error);

  QSerialPort serial_;
  QString name_; // as given to open(); QSerialPort shortens device paths
  QString errorString_;
  bool opening_ = false; // errors while opening are reported by open()'s result, not by failed()
};

} // namespace parmix
