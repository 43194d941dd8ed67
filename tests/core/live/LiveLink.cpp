/*
 * Builds the emulated link in dependency order: the port on the manual clock, a clock timer that
 * drives the master, the master on that port and timer, then the session on the master. Universal
 * and Silent supply the options the tests start from.
 */
#include "LiveLink.h"

using namespace parmix;

LiveLink::LiveLink(emulator::EmulatorOptions options)
{
  port = std::make_unique<emulator::EmulatedPort>(clock, std::move(options));
  // The lambda reaches master, which is only created on the next line; it can only run once the
  // clock is advanced.
  masterTimer = clock.createTimer([this] { master->onTimer(); });
  master = std::make_unique<ModbusMaster>(*port, *masterTimer, modbusStep);
  master->SetPortName(emulator::EmulatedPort::kDefaultName);
  session = std::make_unique<DeviceSession>(*master, clock, modbusStep);
}

emulator::EmulatorOptions LiveLink::Universal()
{
  emulator::EmulatorOptions options;
  options.kind = DeviceKind::Universal;
  options.pcMode = true;
  return options;
}

emulator::EmulatorOptions LiveLink::Silent()
{
  emulator::EmulatorOptions options = Universal();
  options.faults = {emulator::Fault::random(emulator::FaultKind::Silent, 1.0)};
  return options;
}
