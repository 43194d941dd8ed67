#pragma once
// The two things the Modbus master needs from its surroundings: a serial port and a restartable
// timer. The program plugs in QSerialPort and QTimer (or the in-process emulated transmitter), the
// tests a recording port and a manual clock. The port hands received bytes and its own breakdown to
// the handlers its owner installs (the master installs its own when it is built on the port).
#include "modbus/LinkError.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace parmix {

class ModbusPort {
public:
  using ReceiveHandler = std::function<void(std::span<const std::uint8_t>)>;
  using FailureHandler = std::function<void(PortErrorCode, const std::string& reason)>;

  virtual ~ModbusPort() = default;
  virtual bool isOpen() const = 0;
  // Opens the named port with the line settings of the transmitters; false when that fails
  // (openError() tells why).
  virtual bool open(const std::string& portName) = 0;
  virtual void close() = 0;
  // Queues the bytes for sending; false when the port refuses them (for example the device is gone).
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Discards whatever waits in the input and output buffers.
  virtual void purge() = 0;
  // Discards received bytes not yet handed on: stale bytes must never become part of the next answer.
  virtual void discardInput() {}
  // Why the last open or write failed, in the system's words; empty when unknown.
  virtual std::string errorString() const { return {}; }
  // What kind of failure the last failed open was.
  virtual PortErrorCode openError() const { return PortErrorCode::CannotOpen; }

  void setReceiveHandler(ReceiveHandler handler) { receive_ = std::move(handler); }
  void setFailureHandler(FailureHandler handler) { failure_ = std::move(handler); }

protected:
  void deliver(std::span<const std::uint8_t> bytes)
  {
    if (receive_)
      receive_(bytes);
  }
  // The open port broke down; the port is still open, the handler's owner closes it.
  void reportFailure(PortErrorCode code, const std::string& reason)
  {
    if (failure_)
      failure_(code, reason);
  }

private:
  ReceiveHandler receive_;
  FailureHandler failure_;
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
