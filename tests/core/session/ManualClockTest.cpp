/*
 * Checks the hand-driven clock that the session tests run on. Advancing it fires every due timer
 * at its own moment and in time order, and a timer may stop or delete itself from inside its own
 * callback.
 */
#include "modbus/ManualClock.h"

#include <gtest/gtest.h>

#include <string>

using namespace parmix;

TEST(ManualClock, FiresDueTimersInOrderEachAtItsOwnMoment)
{
  ManualClock clock;
  std::string log;
  auto a = clock.createTimer([&] { log += "a" + std::to_string(clock.nowUs() / 1000) + " "; });
  auto b = clock.createTimer([&] { log += "b" + std::to_string(clock.nowUs() / 1000) + " "; });
  a->start(10);
  b->start(25);
  // The 30 ms advance fires a at 10, 20 and 30 and b at 25, interleaved by due time. Each callback
  // reads the clock at its own moment.
  clock.advanceMs(30);
  EXPECT_EQ(log, "a10 a20 b25 a30 ");
  b->stop();
  a->stop();
  clock.advanceMs(100);
  EXPECT_EQ(log, "a10 a20 b25 a30 ");
  // The 100 ms after the stops still count: 30 ms plus 100 ms gives 130000 µs.
  EXPECT_EQ(clock.nowUs(), 130000);
}

TEST(ManualClock, ATimerMayStopOrDestroyItselfWhenItFires)
{
  ManualClock clock;
  int fired = 0;
  std::unique_ptr<ModbusTimer> timer;
  timer = clock.createTimer([&] {
    ++fired;
    // The callback deletes the timer that is running it. The clock must come through this and fire
    // it no more.
    timer.reset();
  });
  timer->start(5);
  EXPECT_TRUE(clock.runUntil([&] { return fired > 0; }, 100));
  clock.advanceMs(100);
  EXPECT_EQ(fired, 1);
  // -1 means that no timer is left pending.
  EXPECT_EQ(clock.nextDueUs(), -1);
}
