#include "SerialModbusPort.h"

#include "modbus/LineSettings.h"

#include <QByteArray>
#include <QFileInfo>

namespace parmix {
namespace {

// Why the port could not be opened, from Qt's error and what the name points to. Qt reports a port
// another program holds (its lock file, an exclusive open) as a permission error: a port the user
// could read and write is in use, not forbidden.
PortErrorCode OpenFailure(QSerialPort::SerialPortError error, const QFileInfo& file)
{
  switch (error) {
  case QSerialPort::DeviceNotFoundError:
    return PortErrorCode::NotFound;
  case QSerialPort::PermissionError:
#ifdef Q_OS_WIN
    return PortErrorCode::InUse; // Windows refuses access to a COM port only while another program holds it
#else
    return file.isReadable() && file.isWritable() ? PortErrorCode::InUse : PortErrorCode::PermissionDenied;
#endif
  case QSerialPort::UnsupportedOperationError: // a device that takes no line settings (/dev/null)
    return PortErrorCode::NotAPort;
  default:
    return PortErrorCode::CannotOpen;
  }
}

} // namespace

SerialModbusPort::SerialModbusPort(QObject* parent) : QObject(parent)
{
  connect(&serial_, &QSerialPort::readyRead, this, &SerialModbusPort::onReadyRead);
  connect(&serial_, &QSerialPort::errorOccurred, this, &SerialModbusPort::onErrorOccurred);
}

bool SerialModbusPort::isOpen() const { return serial_.isOpen(); }

bool SerialModbusPort::open(const std::string& portName)
{
  errorString_.clear();
  const QString name = QString::fromStdString(portName);
  // A path is opened as it is (QSerialPort would resolve a bare name under /dev); on Linux a link
  // such as /dev/serial/by-id/... is followed to its device, whose name the lock files use.
  const QFileInfo file(name);
  const QFileInfo target(file.isSymLink() ? file.canonicalFilePath() : name);
#ifndef Q_OS_WIN
  // A folder or a plain file is no port; opening it would only give a puzzling reason.
  if (target.isDir() || target.isFile()) {
    openError_ = PortErrorCode::NotAPort;
    return false;
  }
  if (name.contains(QLatin1Char('/')) && !target.exists()) { // a bare name is looked up under /dev
    openError_ = PortErrorCode::NotFound;
    return false;
  }
#endif
  serial_.setPortName(file.isSymLink() ? file.canonicalFilePath() : name);
  serial_.setBaudRate(kTransmitterLine.Baud);
  serial_.setDataBits(static_cast<QSerialPort::DataBits>(kTransmitterLine.DataBits));
  serial_.setParity(kTransmitterLine.Parity == 'E'   ? QSerialPort::EvenParity
                    : kTransmitterLine.Parity == 'O' ? QSerialPort::OddParity
                                                     : QSerialPort::NoParity);
  serial_.setStopBits(kTransmitterLine.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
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
    openError_ = OpenFailure(serial_.error(), target);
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

void SerialModbusPort::discardInput()
{
  if (!serial_.isOpen())
    return;
  serial_.readAll(); // what Qt has read already
  serial_.clear(QSerialPort::Input);
}

std::string SerialModbusPort::errorString() const { return errorString_.toStdString(); }

void SerialModbusPort::onReadyRead()
{
  const QByteArray bytes = serial_.readAll();
  deliver(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())));
}

void SerialModbusPort::onErrorOccurred(QSerialPort::SerialPortError error)
{
  if (opening_ || !serial_.isOpen())
    return;
  switch (error) {
  case QSerialPort::ResourceError: // unplugged, or the other end of a pseudo-terminal closed
    errorString_ = serial_.errorString();
    reportFailure(PortErrorCode::PortVanished, errorString_.toStdString());
    break;
  case QSerialPort::ReadError:
  case QSerialPort::WriteError:
    errorString_ = serial_.errorString();
    reportFailure(error == QSerialPort::WriteError ? PortErrorCode::WriteFailed : PortErrorCode::PortVanished,
                  errorString_.toStdString());
    break;
  default: // unsupported modem-line requests, time-outs of blocking calls: nothing broke
    break;
  }
}

} // namespace parmix
