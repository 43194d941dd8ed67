#include "SerialModbusPort.h"

namespace parmix {

SerialModbusPort::SerialModbusPort(QObject* parent) : QObject(parent)
{
  connect(&serial_, &QSerialPort::readyRead, this, [this] { emit bytesReceived(serial_.readAll()); });
  connect(&serial_, &QSerialPort::errorOccurred, this, &SerialModbusPort::onErrorOccurred);
}

bool SerialModbusPort::isOpen() const { return serial_.isOpen(); }

bool SerialModbusPort::open(const std::string& portName)
{
  errorString_.clear();
  name_ = QString::fromStdString(portName);
  serial_.setPortName(name_);
  serial_.setBaudRate(QSerialPort::Baud9600);
  serial_.setDataBits(QSerialPort::Data8);
  serial_.setParity(QSerialPort::EvenParity);
  serial_.setStopBits(QSerialPort::TwoStop);
  serial_.setFlowControl(QSerialPort::NoFlowControl);
  opening_ = true;
  const bool opened = serial_.open(QIODevice::ReadWrite);
  if (opened) {
    // Lines the transmitter's interface does not use; ports without modem lines (pseudo-terminals)
    // refuse this, which does no harm.
    serial_.setDataTerminalReady(false);
    serial_.setRequestToSend(false);
    serial_.clearError();
  } else {
    errorString_ = serial_.errorString();
  }
  opening_ = false;
  return opened;
}

void SerialModbusPort::close()
{
  if (serial_.isOpen())
    serial_.close();
}

bool SerialModbusPort::write(std::span<const std::uint8_t> bytes)
{
  const auto size = static_cast<qint64>(bytes.size());
  // QSerialPort queues the bytes; a device that vanishes before they go out shows up in errorOccurred.
  if (serial_.write(reinterpret_cast<const char*>(bytes.data()), size) == size)
    return true;
  errorString_ = serial_.errorString();
  return false;
}

void SerialModbusPort::purge()
{
  if (serial_.isOpen())
    serial_.clear(QSerialPort::AllDirections);
}

std::string SerialModbusPort::errorString() const { return errorString_.toStdString(); }

void SerialModbusPort::onErrorOccurred(QSerialPort::SerialPortError error)
{
  if (opening_ || !serial_.isOpen())
    return;
  switch (error) {
  case QSerialPort::ResourceError: // unplugged, or the other end of a pseudo-terminal closed
    errorString_ = serial_.errorString();
    emit failed(tr("Serial port %1 is no longer available; the device may have been removed (%2).")
                     .arg(name_, errorString_));
    break;
  case QSerialPort::ReadError:
  case QSerialPort::WriteError:
    errorString_ = serial_.errorString();
    emit failed(tr("Serial port %1 failed: %2").arg(name_, errorString_));
    break;
  default: // unsupported modem-line requests, time-outs of blocking calls: nothing broke
    break;
  }
}

} // namespace parmix
