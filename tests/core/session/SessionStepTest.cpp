// The step code is the session's own: code outside that sets the program-wide copy to 0 while an
// operation waits for its answer (a window opening during the identity read did) neither drops the
// answer nor ends the operation.
#include "session/DeviceOperations.h"
#include "session/DeviceSession.h"

#include "EmulatedPort.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace parmix;
using parmix::emulator::EmulatedPort;
using parmix::emulator::EmulatorOptions;

namespace {

struct Case {
  const char* name;
  std::uint64_t requests;
  // Starts the operation; ended is set when it is over, succeeded tells how.
  std::function<std::unique_ptr<LinkOperation>(DeviceSession&, std::optional<bool>& succeeded)> make;
};

const Case kCases[] = {
    {"identity read", 4,
     [](DeviceSession& session, std::optional<bool>& succeeded) {
       return MakeDetectOperation(session.Identity(), [&succeeded](bool answered, OperationEnd) { succeeded = answered; });
     }},
    {"whole read", 15,
     [](DeviceSession& session, std::optional<bool>& succeeded) {
       return MakeReadOperation(session.Identity(), DeviceKind::Universal, DefaultParams(DeviceKind::Universal),
                                [&succeeded](const TransferReport& report) { succeeded = report.Succeeded(); });
     }},
};

} // namespace

TEST(SessionStep, OutsideWritesToTheStepCodeLeaveTheOperationRunning)
{
  for (const Case& c : kCases) {
    ManualClock clock;
    EmulatorOptions options;
    options.kind = DeviceKind::Universal;
    EmulatedPort port(clock, options);
    std::unique_ptr<ModbusMaster> master;
    const std::unique_ptr<ModbusTimer> timer = clock.createTimer([&master] { master->onTimer(); });
    int publishedStep = 0;
    master = std::make_unique<ModbusMaster>(port, *timer, publishedStep);
    master->SetPortName(EmulatedPort::kDefaultName);
    DeviceSession session(*master, clock, publishedStep);

    std::optional<bool> succeeded;
    ASSERT_TRUE(session.Start(c.make(session, succeeded))) << c.name;
    bool stepSeen = false;
    clock.runUntil(
        [&] {
          stepSeen = stepSeen || session.ModbusStep() != 0;
          publishedStep = 0; // as a window's reset did, before every answer
          return succeeded.has_value();
        },
        20000);
    EXPECT_EQ(succeeded, true) << c.name;
    EXPECT_TRUE(stepSeen) << c.name;
    EXPECT_EQ(port.requestCount(), c.requests) << c.name; // each request once: no answer was lost
    EXPECT_EQ(session.ModbusStep(), 0) << c.name;
    EXPECT_FALSE(session.Busy()) << c.name;
  }
}
