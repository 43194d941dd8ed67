#pragma once
// The two things the Modbus master needs from its surroundings: a serial port and a restartable
// timer. The Qt program plugs in QSerialPort and QTimer, the tests a recording port and a timer
// they fire by hand. Received bytes are not read through the port: its owner hands them to
// ModbusMaster::onBytesReceived as they arrive, and calls ModbusMaster::onTimer when the timer fires.
#include <cstdint>
#include <span>
#include <string>

namespace parmix {

class ModbusPort {
public:
  virtual ~ModbusPort() = default;
  virtual bool isOpen() const = 0;
  // Opens the named port with the line settings of the transmitters; false when that fails.
  virtual bool open(const std::string& portName) = 0;
  virtual void close() = 0;
  // Queues the bytes for sending; false when the port refuses them (for example the device is gone).
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Discards whatever waits in the input and output buffers.
  virtual void purge() = 0;
  // Why the last open or write failed, in words for the user; empty when unknown.
  virtual std::string errorString() const { return {}; }
};

class ModbusTimer {
public:
  virtual ~ModbusTimer() = default;
  // (Re)starts the timer: it fires every ms milliseconds until stopped.
  virtual void start(int ms) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

} // namespace parmix
