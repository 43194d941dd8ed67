/*
 * The constructor builds the parts in the order they depend on each other. First comes the
 * emulated port on the clock, then a clock timer whose callback forwards to the master, then the
 * master on port, timer and the shared step code, and last the session on master, clock and the
 * same step code. Read and Write each start one operation and drive the manual clock until the
 * report callback fills the optional or the limit in milliseconds runs out. An empty result
 * therefore means that no report came in time.
 */
#pragma once
// The link of the session tests: the emulated transmitter, the master and the session on one manual
// clock, with a whole read or write run to its end.
#include "session/DeviceOperations.h"
#include "session/DeviceSession.h"

#include "EmulatedPort.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace parmix::test {

class Bench {
public:
  explicit Bench(DeviceKind kind, std::vector<emulator::Fault> faults = {}, bool pcMode = true, bool live = true)
  {
    emulator::EmulatorOptions options;
    options.kind = kind;
    options.pcMode = pcMode;
    options.live = live;
    options.faults = std::move(faults);
    port = std::make_unique<emulator::EmulatedPort>(clock, options);
    // The lambda looks up master only when the timer fires, so it can be created before the master
    // is.
    timer = clock.createTimer([this] { master->onTimer(); });
    master = std::make_unique<ModbusMaster>(*port, *timer, modbusStep);
    master->SetPortName(emulator::EmulatedPort::kDefaultName);
    session = std::make_unique<DeviceSession>(*master, clock, modbusStep);
    session->SetBusyChangedHandler([this](bool busy) { busyChanges.push_back(busy); });
  }

  std::optional<TransferReport> Read(DeviceKind kind, std::int64_t limitMs = 20000)
  {
    std::optional<TransferReport> report;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A refused start still runs the clock to the limit and returns an empty report.
    EXPECT_TRUE(session->Start(MakeReadOperation(session->Identity(), kind, DefaultParams(kind),
                                                 [&](const TransferReport& r) { report = r; })));
    clock.runUntil([&] { return report.has_value(); }, limitMs);
    return report;
  }

  std::optional<TransferReport> Write(DeviceKind kind, const TDeviceParams& params, std::int64_t limitMs = 20000,
                                      WriteVerify verify = {})
  {
    std::optional<TransferReport> report;
    EXPECT_TRUE(session->Start(MakeWriteOperation(session->Identity(), kind, params, {},
                                                  [&](const TransferReport& r) { report = r; }, {}, std::move(verify))));
    clock.runUntil([&] { return report.has_value(); }, limitMs);
    return report;
  }

  ManualClock clock;
  std::unique_ptr<emulator::EmulatedPort> port;
  std::unique_ptr<ModbusTimer> timer;
  // Declared before master and session, which hold it by reference, so it outlives both when the
  // members are destroyed in reverse order.
  int modbusStep = 0;
  std::unique_ptr<ModbusMaster> master;
  std::unique_ptr<DeviceSession> session;
  // Each busy flag the session reported, in the order it came.
  std::vector<bool> busyChanges;
};

} // namespace parmix::test
