/*
 * Forwards the master's port calls to the port last opened: the port added under the opened name,
 * or else the default port. Each attached port's receive and failure handlers pass events on only
 * while that port is current, so ports not in use stay quiet toward the master.
 */
#include "modbus/PortRouter.h"

namespace parmix {

PortRouter::PortRouter(ModbusPort& defaultPort) : default_(defaultPort) { Attach(default_); }

void PortRouter::Attach(ModbusPort& port)
{
  ModbusPort* const source = &port;
  port.setReceiveHandler([this, source](std::span<const std::uint8_t> bytes) {
    if (current_ == source)
      deliver(bytes);
  });
  port.setFailureHandler([this, source](PortErrorCode code, const std::string& reason) {
    if (current_ == source)
      reportFailure(code, reason);
  });
}

void PortRouter::AddPort(const std::string& name, std::unique_ptr<ModbusPort> port)
{
  if (!port)
    return;
  // Replacing the port in use first closes it and clears current_, so the old port, freed by the
  // assignment below, is never called again.
  if (auto it = extra_.find(name); it != extra_.end() && current_ == it->second.get()) {
    current_->close();
    current_ = nullptr;
  }
  Attach(*port);
  extra_[name] = std::move(port);
}

ModbusPort* PortRouter::Port(const std::string& name)
{
  const auto it = extra_.find(name);
  return it == extra_.end() ? nullptr : it->second.get();
}

ModbusPort& PortRouter::For(const std::string& name)
{
  ModbusPort* extra = Port(name);
  return extra != nullptr ? *extra : default_;
}

bool PortRouter::open(const std::string& portName)
{
  // The port used before is closed first, so switching names does not leave it open.
  if (current_ != nullptr && current_->isOpen())
    current_->close();
  // current_ is set before open is tried, so errorString and openError describe the port that
  // failed.
  current_ = &For(portName);
  return current_->open(portName);
}

void PortRouter::close()
{
  if (current_ != nullptr)
    current_->close();
}

// Before any port was opened, write fails.
bool PortRouter::write(std::span<const std::uint8_t> bytes) { return current_ != nullptr && current_->write(bytes); }

void PortRouter::purge()
{
  if (current_ != nullptr)
    current_->purge();
}

void PortRouter::discardInput()
{
  if (current_ != nullptr)
    current_->discardInput();
}

std::string PortRouter::errorString() const { return current_ != nullptr ? current_->errorString() : std::string(); }

PortErrorCode PortRouter::openError() const
{
  return current_ != nullptr ? current_->openError() : PortErrorCode::CannotOpen;
}

} // namespace parmix
