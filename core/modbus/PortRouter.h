#pragma once
// The master's one port, which is the serial port for every name except those of the ports added
// here (the in-process emulated transmitter of the demo and the tests). Bytes and breakdowns of the
// port in use reach the master; the others are quiet.
#include "modbus/ModbusPort.h"

#include <map>
#include <memory>
#include <string>

namespace parmix {

class PortRouter : public ModbusPort {
public:
  explicit PortRouter(ModbusPort& defaultPort);
  PortRouter(const PortRouter&) = delete;
  PortRouter& operator=(const PortRouter&) = delete;

  // The port opened under name from now on; a port already under that name is replaced.
  void AddPort(const std::string& name, std::unique_ptr<ModbusPort> port);
  bool HasPort(const std::string& name) const { return extra_.count(name) != 0; }
  ModbusPort* Port(const std::string& name);

  bool isOpen() const override { return current_ != nullptr && current_->isOpen(); }
  bool open(const std::string& portName) override;
  void close() override;
  bool write(std::span<const std::uint8_t> bytes) override;
  void purge() override;
  void discardInput() override;
  std::string errorString() const override;
  PortErrorCode openError() const override;

private:
  void Attach(ModbusPort& port);
  ModbusPort& For(const std::string& name);

  ModbusPort& default_;
  std::map<std::string, std::unique_ptr<ModbusPort>> extra_;
  ModbusPort* current_ = nullptr; // the port last opened (or tried)
};

} // namespace parmix
