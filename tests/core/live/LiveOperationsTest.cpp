// A live window's share of the session, without the window: the identity read, its polls refused or
// queued behind another operation, cancelling, the wait for idle with its bound, and an operation
// that outlives the window.
#include "LiveLink.h"

#include "live/DiagnosisPoll.h"
#include "live/LiveOperations.h"
#include "session/DeviceOperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace parmix;

namespace {

// The diagnosis poll (four requests), counting the answers it is handed and how it ended.
struct Poll {
  DiagnosisState state;
  int answers = 0;
  std::optional<OperationEnd> end;

  bool Start(LiveOperations& ops, DeviceSession::WhenBusy whenBusy = DeviceSession::WhenBusy::Refuse)
  {
    return ops.StartChain(
        StartDiagnosisPoll(),
        [this](int step, const ResponseFrame& answer) {
          ++answers;
          return HandleDiagnosisResponse(step, answer, state);
        },
        [this](OperationEnd e, ChainResult) { end = e; }, whenBusy);
  }
};


} // namespace

TEST(LiveOperations, IdleWaitEndsAtOnce)
{
  LiveLink link;
  LiveOperations ops(*link.session, link.clock);
  EXPECT_FALSE(ops.Running());
  int calls = 0;
  ops.WhenIdle(1000, [&] { ++calls; });
  EXPECT_EQ(calls, 1);
  link.clock.advanceMs(2000); // the bound no longer fires
  EXPECT_EQ(calls, 1);
}

TEST(LiveOperations, IdentityReadFillsTheSessionsIdentityAndHoldsOtherOperations)
{
  emulator::EmulatorOptions options = LiveLink::Universal();
  options.kind = DeviceKind::Thermocouple;
  LiveLink link(options);
  LiveOperations ops(*link.session, link.clock);
  std::optional<bool> answered;
  OperationEnd end = OperationEnd::Cancelled;
  ASSERT_TRUE(ops.StartDetect([&](bool a, OperationEnd e) {
    answered = a;
    end = e;
  }));
  EXPECT_TRUE(ops.Running());
  // One operation at a time: a second identity read and a poll tick are refused, a write queues.
  EXPECT_FALSE(ops.StartDetect([](bool, OperationEnd) { ADD_FAILURE() << "a refused read never ends"; }));
  Poll refused;
  EXPECT_FALSE(refused.Start(ops));
  Poll queued;
  EXPECT_TRUE(queued.Start(ops, DeviceSession::WhenBusy::Queue));

  ASSERT_TRUE(link.RunUntil([&] { return queued.end.has_value(); }, 10000));
  EXPECT_EQ(answered, true);
  EXPECT_EQ(end, OperationEnd::Completed);
  EXPECT_EQ(ops.Identity().DeviceType, 2);
  EXPECT_EQ(ops.Identity().DeviceVariant, DeviceNames(DeviceKind::Thermocouple).VariantCode);
  EXPECT_EQ(*queued.end, OperationEnd::Completed);
  EXPECT_EQ(queued.answers, 4);
  EXPECT_EQ(refused.answers, 0);
  EXPECT_FALSE(refused.end.has_value());
  EXPECT_FALSE(ops.Running());
}

TEST(LiveOperations, CancelStopsAfterTheRequestInFlightAndDropsTheQueue)
{
  LiveLink link;
  LiveOperations ops(*link.session, link.clock);
  Poll running;
  Poll queued;
  ASSERT_TRUE(running.Start(ops));
  ASSERT_TRUE(queued.Start(ops, DeviceSession::WhenBusy::Queue));
  ops.Cancel();
  EXPECT_TRUE(ops.Running()); // the request in flight is still answered
  ASSERT_TRUE(link.RunUntil([&] { return !ops.Running(); }, 5000));
  EXPECT_EQ(running.end, OperationEnd::Cancelled);
  EXPECT_LE(running.answers, 1);
  EXPECT_FALSE(queued.end.has_value());
  EXPECT_EQ(link.port->requestCount(), 1U);
  EXPECT_FALSE(link.session->Busy());
}

TEST(LiveOperations, WhenIdleRunsOnceAtTheEndOrAtTheBound)
{
  struct Case {
    const char* name;
    bool silent;
    int boundMs;
    bool runningWhenCalled;
  };
  const Case cases[] = {
      {"the poll ends before the bound", false, 2000, false},
      {"the device is silent: the bound ends the wait", true, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveLink link(c.silent ? LiveLink::Silent() : LiveLink::Universal());
    LiveOperations ops(*link.session, link.clock);
    Poll poll;
    ASSERT_TRUE(poll.Start(ops));
    int calls = 0;
    bool running = false;
    std::int64_t atMs = -1;
    ops.WhenIdle(c.boundMs, [&] {
      ++calls;
      running = ops.Running();
      atMs = link.NowMs();
    });
    ASSERT_TRUE(link.RunUntil([&] { return calls > 0; }, c.boundMs + 100));
    EXPECT_LE(atMs, c.boundMs);
    EXPECT_EQ(running, c.runningWhenCalled);
    EXPECT_EQ(poll.end.has_value(), !c.runningWhenCalled);
    link.RunUntil([&] { return !link.session->Busy(); }, 10000);
    link.clock.advanceMs(c.boundMs + 100);
    EXPECT_EQ(calls, 1);
  }
}

TEST(LiveOperations, AForgottenWaitNeverRuns)
{
  LiveLink link;
  LiveOperations ops(*link.session, link.clock);
  Poll poll;
  ASSERT_TRUE(poll.Start(ops));
  int calls = 0;
  ops.WhenIdle(2000, [&] { ++calls; });
  ops.StopWaiting();
  ASSERT_TRUE(link.RunUntil([&] { return poll.end.has_value(); }, 2000));
  link.clock.advanceMs(3000);
  EXPECT_EQ(calls, 0);
}

TEST(LiveOperations, AnOperationThatOutlivesItsOwnerEndsWithoutReachingIt)
{
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent ? "silent device" : "answering device");
    LiveLink link(silent ? LiveLink::Silent() : LiveLink::Universal());
    Poll poll;
    {
      auto ops = std::make_unique<LiveOperations>(*link.session, link.clock);
      ASSERT_TRUE(poll.Start(*ops));
      EXPECT_TRUE(link.session->Busy());
    } // the window goes while its poll waits for an answer
    ASSERT_TRUE(link.RunUntil([&] { return !link.session->Busy(); }, 10000));
    EXPECT_EQ(poll.answers, 0);
    EXPECT_FALSE(poll.end.has_value());
    EXPECT_LE(link.port->requestCount(), 3U); // the request in flight and its retries, nothing after it
    // The session is free for the next window.
    std::optional<IdentifyResult> next;
    ASSERT_TRUE(link.session->Start(MakeIdentifyOperation(link.session->Identity(), [&](const IdentifyResult& r) { next = r; })));
    ASSERT_TRUE(link.RunUntil([&] { return next.has_value(); }, 10000));
    EXPECT_EQ(next->Answered, !silent);
  }
}
