#pragma once
// The link a live window's operations run on, without the window: the emulated transmitter (a
// universal one on its PC settings unless told otherwise) behind the master and the session, all on
// the manual clock, so nothing waits for real.
#include "EmulatedPort.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"
#include "session/DeviceSession.h"

#include <functional>
#include <memory>

struct LiveLink {
  explicit LiveLink(parmix::emulator::EmulatorOptions options = Universal());
  static parmix::emulator::EmulatorOptions Universal();
  // The universal transmitter answering nothing at all.
  static parmix::emulator::EmulatorOptions Silent();

  // Moves the clock on until done() holds or limitMs have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, int limitMs) { return clock.runUntil(done, limitMs); }
  std::int64_t NowMs() const { return clock.nowUs() / 1000; }

  parmix::ManualClock clock;
  std::unique_ptr<parmix::emulator::EmulatedPort> port;
  std::unique_ptr<parmix::ModbusTimer> masterTimer;
  int modbusStep = 0;
  std::unique_ptr<parmix::ModbusMaster> master;
  std::unique_ptr<parmix::DeviceSession> session;
};
