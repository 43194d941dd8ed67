/*
 * Drives a ModbusMaster on a ManualClock through a fake port and checks the lines its traffic
 * observer writes into a TrafficLog. It then checks the log on its own: capacity, text, selection
 * and row formatting. Each trace case builds a fresh Line, runs its steps and compares Text() with
 * the expected lines joined by newlines. Log times count from the log's first entry, so a frame
 * fed at 30 ms after a send at 0 shows as 0.030.
 */
#include "modbus/TrafficLog.h"

#include "i18n/Localizer.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ManualClock.h"
#include "modbus/ModbusMaster.h"
#include "modbus/TrafficLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace parmix;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A port whose received bytes the test feeds in.
class LinePort : public ModbusPort {
public:
  bool isOpen() const override { return open_; }
  bool open(const std::string&) override { return open_ = true; }
  void close() override { open_ = false; }
  bool write(std::span<const std::uint8_t>) override { return true; }
  void purge() override {}
  // Hands the whole burst to deliver() at once, at whatever time the manual clock shows.
  void Feed(const Bytes& bytes) { deliver(bytes); }

private:
  bool open_ = false;
};

// The master on a manual clock at step 20, its traffic in a log; the handler takes what it gets.
struct Line {
  Line()
  {
    master.SetPortName("ttyTest");
    master.SetResponseHandler([](const std::uint8_t*, int, int) {});
    // The observer is set in the constructor body, after every member, the log included, has been
    // built.
    master.SetTrafficObserver(&log, &clock);
  }
  void SendIdentityRead() { master.SendRequest(kReadHoldingRegisters, Bytes{0x0B, 0xB8, 0x00, 0x02}); }
  // Takes an absolute time in milliseconds, not a delta. It advances the clock by the difference
  // to nowUs(), so the calls within one case must go forward in time: At(30, ...) after a send at
  // 0 advances 30000 µs.
  void At(int ms, const Bytes& bytes)
  {
    clock.advanceUs(ms * 1000 - clock.nowUs());
    port.Feed(bytes);
  }
  // Moves time on without bytes, so the master's timer can end a pending frame or run out.
  void Until(int ms) { clock.advanceUs(ms * 1000 - clock.nowUs()); }

  ManualClock clock;
  LinePort port;
  int step = 20;
  // Declared before master because members are built in declaration order and the master takes
  // *timer; the lambda reaches master only when the timer fires.
  std::unique_ptr<ModbusTimer> timer = clock.createTimer([this] { master.onTimer(); });
  ModbusMaster master{port, *timer, step};
  TrafficLog log;
};

const Bytes kAnswer{0x44, 0x03, 0x04, 0x00, 0x02, 0x01, 0x20, 0x4F, 0x7F};
// Differs from kAnswer only in its last byte and is logged with [!CRC].
const Bytes kCorrupted{0x44, 0x03, 0x04, 0x00, 0x02, 0x01, 0x20, 0x4F, 0x7E};
// Starts with another first byte than kAnswer and is logged as [!foreign].
const Bytes kForeign{0x11, 0x03, 0x04, 0x00, 0x02, 0x01, 0x20, 0x4A, 0x7A};
const Bytes kException{0x44, 0x83, 0x02, 0xD1, 0x24};
const Bytes kOneRegister{0x44, 0x03, 0x02, 0x00, 0x02, 0xF4, 0x4A}; // the answer to a read of one register

// The logged form of SendIdentityRead's request, as it follows the time and direction columns of
// each TX line.
const char* const kRequest = " step  20 44 03 0B B8 00 02 48 9F";

struct TraceCase {
  const char* name;
  std::function<void(Line&)> run;
  std::vector<std::string> lines;
};

// Ends every line with a newline, matching the trailing newline Text() puts after each entry.
std::string Joined(const std::vector<std::string>& lines)
{
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  return text;
}

} // namespace

TEST(TrafficLogTest, TheMasterReportsEachSendAnswerTimeoutAndDroppedByteWithItsFaultsMarked)
{
  const std::vector<TraceCase> cases{
      {"answer",
       [](Line& l) {
         l.SendIdentityRead();
         l.At(30, kAnswer);
       },
       {std::string("     0.000 TX") + kRequest, "     0.030 RX step  20 44 03 04 00 02 01 20 4F 7F"}},
      {"corrupted answer, resent",
       [](Line& l) {
         l.SendIdentityRead();
         l.At(30, kCorrupted); // ends by the 25 ms silence
         // The corrupted frame ends at 30 + 25 = 55 ms, and the resend goes out at that same
         // 0.055; this good answer at 100 ms ends the exchange.
         l.At(100, kAnswer);
       },
       {std::string("     0.000 TX") + kRequest, "     0.055 RX step  20 44 03 04 00 02 01 20 4F 7E [!CRC]",
        std::string("     0.055 TX") + kRequest + " [resend]", "     0.100 RX step  20 44 03 04 00 02 01 20 4F 7F"}},
      {"no answer: two resends, given up, the late answer drained",
       [](Line& l) {
         l.SendIdentityRead();
         // Each try runs out after 1 s, giving resends at 1.000 and 2.000. The third timeout at
         // 3.000 gives up, and the answer at 3.010 is only drained.
         l.At(3010, kAnswer);
       },
       {std::string("     0.000 TX") + kRequest, "     1.000 -- step  20 [!timeout]",
        std::string("     1.000 TX") + kRequest + " [resend]", "     2.000 -- step  20 [!timeout]",
        std::string("     2.000 TX") + kRequest + " [resend]", "     3.000 -- step  20 [!timeout]",
        "     3.000 -- step  20 [!given-up]", "     3.010 RX step  20 44 03 04 00 02 01 20 4F 7F [!drained]"}},
      {"another slave answers",
       [](Line& l) {
         l.SendIdentityRead();
         l.At(30, kForeign);
         // The foreign frame ends only by the silence at 55 ms, so the clock has to pass that
         // point.
         l.Until(60);
       },
       {std::string("     0.000 TX") + kRequest, "     0.055 RX step  20 11 03 04 00 02 01 20 4A 7A [!foreign]"}},
      {"an answer of another count",
       [](Line& l) {
         l.SendIdentityRead();
         // The one-register answer to a two-register request is marked [!stale] at once, at 0.030.
         l.At(30, kOneRegister);
       },
       {std::string("     0.000 TX") + kRequest, "     0.030 RX step  20 44 03 02 00 02 F4 4A [!stale]"}},
      {"exception",
       [](Line& l) {
         l.SendIdentityRead();
         l.At(30, kException);
       },
       {std::string("     0.000 TX") + kRequest, "     0.030 RX step  20 44 83 02 D1 24 [exception]"}},
      {"junk after the answer in one burst",
       [](Line& l) {
         l.SendIdentityRead();
         Bytes burst = kAnswer;
         // Two extra bytes ride in the same burst: the answer is logged at once, and the rest
         // becomes its own drained RX line.
         burst.insert(burst.end(), {0xFF, 0x00});
         l.At(30, burst);
       },
       {std::string("     0.000 TX") + kRequest, "     0.030 RX step  20 44 03 04 00 02 01 20 4F 7F",
        "     0.030 RX step  20 FF 00 [!drained]"}},
      {"bytes while nothing was asked",
       [](Line& l) {
         l.master.OpenPort(68, true);
         // With no request pending, the bytes fed at 5 ms are drained; as the log's first entry
         // they show 0.000.
         l.At(5, Bytes{0x00, 0x44});
       },
       {"     0.000 RX step  20 00 44 [!drained]"}},
  };
  for (const TraceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Line per case keeps the clock, master and log of one case out of the next.
    Line line;
    c.run(line);
    EXPECT_EQ(line.log.Text(), Joined(c.lines));
  }
}

TEST(TrafficLogTest, WithoutAnObserverTheMasterWorksAsBefore)
{
  Line line;
  // Null for both observer and clock turns logging off, while the exchange still runs.
  line.master.SetTrafficObserver(nullptr, nullptr);
  line.SendIdentityRead();
  line.At(30, kAnswer);
  EXPECT_EQ(line.step, 20); // the handler took it
  EXPECT_EQ(line.log.Size(), 0U);
}

TEST(TrafficLogTest, KeepsTheNewestEntriesUpToItsCapacityAndCountsTheOthers)
{
  // Capacity 3 against five entries: the two oldest fall off and are counted, and the changed
  // handler fires once per entry.
  TrafficLog log(3);
  int changes = 0;
  log.SetChangedHandler([&] { ++changes; });
  const Bytes bytes{0x44};
  for (int i = 0; i < 5; ++i)
    log.onTraffic({1000000 + i * 1000, TrafficDirection::Sent, i, 0, bytes});
  EXPECT_EQ(changes, 5);
  ASSERT_EQ(log.Size(), 3U);
  EXPECT_EQ(log.Dropped(), 2U);
  EXPECT_EQ(log.At(0).Step, 2);
  // Times stay counted from the first entry, also after it fell off.
  EXPECT_EQ(log.Text(), "     0.002 TX step   2 44\n     0.003 TX step   3 44\n     0.004 TX step   4 44\n");
  EXPECT_EQ(log.CountText(), "3 Eintraege, die aeltesten 2 nicht mehr gezeigt");

  // A selection in any order, with an index beyond the log, gives the lines in the log's order.
  const std::vector<std::size_t> selection{2, 7, 0};
  EXPECT_EQ(log.Text(selection), "     0.002 TX step   2 44\n     0.004 TX step   4 44\n");

  // Clear fires the handler a sixth time and resets the time origin, so the entry at 9 s shows
  // 0.000.
  log.Clear();
  EXPECT_EQ(changes, 6);
  EXPECT_EQ(log.Size(), 0U);
  EXPECT_EQ(log.CountText(), "0 Eintraege");
  log.onTraffic({9000000, TrafficDirection::None, 1, tmTimeout, {}});
  EXPECT_EQ(log.Text(), "     0.000 -- step   1 [!timeout]\n");
}

TEST(TrafficLogTest, RowsShowDirectionStepHexAndMarksInTheUsersLanguageAndFlagFaults)
{
  struct RowCase {
    TrafficDirection direction;
    unsigned marks;
    Bytes bytes;
    TrafficRow row;
  };
  const std::vector<RowCase> cases{
      {TrafficDirection::Sent, tmResend, {0x44, 0x03}, {"0.000", "sent", "7", "44 03", "resend", false}},
      {TrafficDirection::Received, tmCrcError, {0x44, 0x0F}, {"0.000", "received", "7", "44 0F", "CRC error", true}},
      {TrafficDirection::Received, tmException, {0x44, 0x83}, {"0.000", "received", "7", "44 83", "exception", false}},
      {TrafficDirection::None, tmTimeout, {}, {"0.000", "", "7", "no data", "timeout", true}},
      {TrafficDirection::Received, tmForeign | tmDrained, {0x11}, {"0.000", "received", "7", "11", "foreign frame, dropped", true}},
  };
  // The expected texts are English, so the language is set here and reset afterwards; EXPECT_EQ
  // does not return, so the reset runs even after a failed expectation.
  AppLocalizer().SetLanguage("en");
  for (const RowCase& c : cases) {
    TrafficLog log;
    log.onTraffic({0, c.direction, 7, c.marks, c.bytes});
    // Fault is expected true for CRC error, timeout and foreign, and false for resend and
    // exception; tmForeign | tmDrained joins into one marks text.
    const TrafficRow row = log.Row(0);
    EXPECT_EQ(row.Time, c.row.Time);
    EXPECT_EQ(row.Direction, c.row.Direction);
    EXPECT_EQ(row.Step, c.row.Step);
    EXPECT_EQ(row.Hex, c.row.Hex);
    EXPECT_EQ(row.Marks, c.row.Marks);
    EXPECT_EQ(row.Fault, c.row.Fault);
  }
  AppLocalizer().SetLanguage("");
}
