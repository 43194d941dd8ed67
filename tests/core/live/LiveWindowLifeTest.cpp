// The life of a live window without the window: opening, the identity read with its outcomes
// (admitted, wrong device, no answer given up or asked again, a broken port), a busy session, the
// polling window's ticks, and closing with its wait.
#include "LiveLink.h"

#include "live/DiagnosisPoll.h"
#include "live/ExpectedIdentity.h"
#include "live/LiveWindowLife.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;

namespace {

// The life is given this text at construction, and the "no answer" case expects its Id as the
// recorded failure.
constexpr ResourceString kNoAnswer{"test.noanswer", "keine Antwort"};
constexpr ResourceString kWrongDevice{"test.wrong", "falsches Geraet"};

// A window as its life sees it: it identifies on the identity tick, admits the universal
// transmitter, and records what its life tells it. A failure closes it.
struct Window : LiveWindowParts {
  // The life gets the link's session and clock, this window as the parts it calls back, and
  // kNoAnswer as the text it fails with when the read goes unanswered.
  explicit Window(LiveLink& link) : life(*link.session, link.clock, *this, kNoAnswer) {}

  // Every tick is recorded by its tag before anything else, so tests can check both when and how
  // often ticks come. Only the identity tag starts a read.
  void OnTimer(int tag) override
  {
    ticks.push_back(tag);
    if (tag == LiveWindowLife::kTagIdentify)
      life.Identify();
  }
  // Returning nullptr admits the device. Any other text refuses it, and the opening test expects a
  // refusal to reach Fail with that text, ending in the Closed phase.
  const ResourceString* Admit(const DeviceIdentity& identity) override
  {
    return IdentityMatches(ExpectedIdentityOf(DeviceKind::Universal), identity) ? nullptr : &kWrongDevice;
  }
  void Admitted(const DeviceIdentity& identity) override { admitted = identity; }
  // Counts each unanswered read. Returning true makes the life arm another identity tick instead
  // of failing, as the "keeps asking" case checks: the timer is active, the tag is the identity
  // tag and the count is 1.
  bool KeepAsking() override
  {
    ++unanswered;
    return keepAsking;
  }
  // A null text is the case the opening test reaches through a broken port, so it is recorded as
  // "port". Closed is called so that a failure always ends the window's life.
  void Fail(const ResourceString* text) override
  {
    failure = text != nullptr ? std::string(text->Id) : std::string("port");
    life.Closed();
  }

  LiveWindowLife life;
  std::vector<int> ticks;
  std::optional<DeviceIdentity> admitted;
  std::optional<std::string> failure;
  int unanswered = 0;
  bool keepAsking = false;
};

// The universal PC options with only the device kind changed, used for the wrong-device case.
emulator::EmulatorOptions WithKind(DeviceKind kind)
{
  emulator::EmulatorOptions options = LiveLink::Universal();
  options.kind = kind;
  return options;
}


} // namespace

TEST(LiveWindowLife, OpeningIdentifiesAfterTheStartDelayAndEndsAsTheDeviceAnswers)
{
  struct Case {
    const char* name;
    emulator::EmulatorOptions device;
    bool portMissing;
    bool keepAsking;
    const char* failure; // nullptr: none
    LivePhase phase;
  };
  const Case cases[] = {
      {"its device", LiveLink::Universal(), false, false, nullptr, LivePhase::Admitted},
      {"a device of another kind", WithKind(DeviceKind::Pt), false, false, "test.wrong", LivePhase::Closed},
      {"no answer", LiveLink::Silent(), false, false, "test.noanswer", LivePhase::Closed},
      {"no answer, the window keeps asking", LiveLink::Silent(), false, true, nullptr, LivePhase::Starting},
      {"no port", LiveLink::Universal(), true, false, "port", LivePhase::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveLink link(c.device);
    // Pointing the master at a port name other than the emulator's default name makes the read
    // fail at the port, which is the case expected to call Fail with a null text.
    if (c.portMissing)
      link.master->SetPortName("COM99");
    Window window(link);
    window.keepAsking = c.keepAsking;
    window.life.Open();
    EXPECT_EQ(window.life.Phase(), LivePhase::Starting);
    // The first tick comes exactly kIdentifyDelayMs after Open: one ms short there is none, and
    // the last ms delivers exactly one identity tag.
    link.clock.advanceMs(LiveWindowLife::kIdentifyDelayMs - 1);
    EXPECT_TRUE(window.ticks.empty());
    link.clock.advanceMs(1);
    EXPECT_EQ(window.ticks, (std::vector<int>{LiveWindowLife::kTagIdentify}));
    // Whatever the outcome, including a silent device giving up, the read has ended once the
    // session is no longer busy.
    ASSERT_TRUE(link.RunUntil([&] { return !link.session->Busy(); }, 10000));

    EXPECT_EQ(window.life.Phase(), c.phase);
    // value_or("") turns "no failure" into an empty string, so a single comparison covers both the
    // failing and the non-failing cases.
    EXPECT_EQ(window.failure.value_or(""), c.failure != nullptr ? c.failure : "");
    EXPECT_EQ(window.admitted.has_value(), c.phase == LivePhase::Admitted);
    if (window.admitted) {
      EXPECT_EQ(window.admitted->DeviceType, 2);
    }
    // Only a window that keeps asking asks again, one identity tick later.
    EXPECT_EQ(window.life.TimerActive(), c.keepAsking);
    if (c.keepAsking) {
      EXPECT_EQ(window.life.Tag(), LiveWindowLife::kTagIdentify);
      EXPECT_EQ(window.unanswered, 1);
    }
  }
}

TEST(LiveWindowLife, ABusySessionPutsTheIdentityReadOffToTheNextTick)
{
  emulator::EmulatorOptions slowFirstAnswer = LiveLink::Universal();
  slowFirstAnswer.faults = {Fault::at(FaultKind::Delay, 1, 300)};
  LiveLink link(slowFirstAnswer);
  Window window(link);
  // Another window's poll holds the session past the first identity tick.
  DiagnosisState other;
  bool otherEnded = false;
  window.life.Open();
  // The other poll starts 20 ms before the first identity tick, so the session is still busy when
  // that tick arrives.
  link.clock.advanceMs(LiveWindowLife::kIdentifyDelayMs - 20);
  LiveOperations ops(*link.session, link.clock);
  ASSERT_TRUE(ops.StartChain(StartDiagnosisPoll(), [&](int step, const ResponseFrame& a) { return HandleDiagnosisResponse(step, a, other); },
                             [&](OperationEnd, ChainResult) { otherEnded = true; }));
  // The tick came, but the read was put off rather than failed: the phase stays Starting and the
  // timer is armed again.
  link.clock.advanceMs(20);
  ASSERT_EQ(window.ticks.size(), 1U);
  EXPECT_EQ(window.life.Phase(), LivePhase::Starting);
  EXPECT_TRUE(window.life.TimerActive());
  // The second identity tick finds the session free and admits the device. The other poll must
  // have ended by then, and there must be exactly two ticks and no failure.
  ASSERT_TRUE(link.RunUntil([&] { return window.admitted.has_value(); }, 3000));
  EXPECT_TRUE(otherEnded);
  EXPECT_EQ(window.ticks, (std::vector<int>{LiveWindowLife::kTagIdentify, LiveWindowLife::kTagIdentify}));
  EXPECT_FALSE(window.failure);
}

TEST(LiveWindowLife, NoTickReachesAClosingOrHiddenWindow)
{
  LiveLink link;
  Window window(link);
  window.life.Open();
  // While hidden, no tick is delivered, even 2000 ms past the identity delay.
  window.life.Hide();
  link.clock.advanceMs(2000);
  EXPECT_TRUE(window.ticks.empty());

  window.life.Open();
  // Only the first BeginClosing returns true, and it stops the timer.
  ASSERT_TRUE(window.life.BeginClosing(false));
  EXPECT_FALSE(window.life.TimerActive());
  EXPECT_FALSE(window.life.BeginClosing(false)); // closing once
  window.life.StartTimer(LiveWindowLife::kTagPoll, 100); // a late value change still starts it
  link.clock.advanceMs(200);
  EXPECT_TRUE(window.ticks.empty());
  // The timer started while closing delivers nothing, and the tag still reads idle.
  EXPECT_EQ(window.life.Tag(), LiveWindowLife::kTagIdle);
}

TEST(LiveWindowLife, ClosingWhileIdentifyingClosesOnceTheReadEndsWithoutAdmitting)
{
  LiveLink link;
  Window window(link);
  window.life.Open();
  // Exactly at the delay, the identity tick has started the read.
  link.clock.advanceMs(LiveWindowLife::kIdentifyDelayMs);
  ASSERT_EQ(window.life.Phase(), LivePhase::Identifying);
  bool closed = false;
  // Passing true here, unlike the false used where an operation runs to its end, lets the read
  // stop without admitting the device.
  ASSERT_TRUE(window.life.BeginClosing(true));
  // The idle callback completes the close itself by calling Closed, and the run is bounded by the
  // same kStepGuardMs as the wait.
  window.life.WhenIdle(DeviceSession::kStepGuardMs, [&] {
    closed = true;
    window.life.Closed();
  });
  ASSERT_TRUE(link.RunUntil([&] { return closed; }, DeviceSession::kStepGuardMs));
  EXPECT_FALSE(window.admitted);
  EXPECT_FALSE(window.failure);
  EXPECT_EQ(window.life.Phase(), LivePhase::Closed);
  EXPECT_FALSE(link.session->Busy());
}

TEST(LiveWindowLife, ClosingWaitsForAWriteAndMayStayOpen)
{
  LiveLink link;
  Window window(link);
  window.life.Open();
  // The device must be admitted before the chain is started through the life's own operations.
  ASSERT_TRUE(link.RunUntil([&] { return window.admitted.has_value(); }, 3000));
  DiagnosisState state;
  std::optional<OperationEnd> writeEnd;
  ASSERT_TRUE(window.life.Operations().StartChain(
      StartDiagnosisPoll(), [&](int step, const ResponseFrame& a) { return HandleDiagnosisResponse(step, a, state); },
      [&](OperationEnd end, ChainResult) { writeEnd = end; }));
  ASSERT_TRUE(window.life.BeginClosing(false)); // not cancelled: it runs to its end
  std::optional<LivePhase> phaseThen;
  // The callback records the phase at the moment the wait ends, which is compared after the run.
  window.life.WhenIdle(2000, [&] { phaseThen = window.life.Phase(); });
  EXPECT_TRUE(window.life.Closing());
  ASSERT_TRUE(link.RunUntil([&] { return phaseThen.has_value(); }, 2000));
  EXPECT_EQ(writeEnd, OperationEnd::Completed);
  // The wait is over: the window is no longer closing and goes on where it was.
  EXPECT_EQ(*phaseThen, LivePhase::Admitted);
  EXPECT_FALSE(window.life.Closing());
}

TEST(LiveWindowLife, APollingWindowFollowsItsPollTimer)
{
  // On a silent device, the identity read started by the Identify step stays in flight, so the
  // session stays busy for the later steps.
  LiveLink link(LiveLink::Silent());
  Window window(link);
  window.life.Open();
  int polls = 0;
  auto startPoll = [&] { ++polls; };
  struct Step {
    PollTick tick;
    int polls;
    int tag;
    bool identifying;
  };
  // Poll starts a poll and arms the poll tag. Identify leaves the timer idle while the read runs.
  // Missed arms the identity tag again, and the read already in flight leaves the session busy.
  const Step steps[] = {
      {PollTick::Poll, 1, LiveWindowLife::kTagPoll, false},
      {PollTick::Identify, 1, LiveWindowLife::kTagIdle, true}, // the timer waits for the read
      {PollTick::Missed, 1, LiveWindowLife::kTagIdentify, true}, // the read is let go
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(static_cast<int>(s.tick));
    // Each step starts from a tick that has just been delivered, its tag spent, the same way the
    // window would get it.
    window.life.StopTimer();
    window.life.StartTimer(LiveWindowLife::kTagIdle, 1);
    link.clock.advanceMs(1); // a tick as the window gets it: the tag is spent
    // FollowPollTick hands back the tick it was given, and only the Poll step calls startPoll, so
    // the count stays at 1.
    EXPECT_EQ(window.life.FollowPollTick(s.tick, 500, startPoll), s.tick);
    EXPECT_EQ(polls, s.polls);
    EXPECT_EQ(window.life.Tag(), s.tag);
    EXPECT_EQ(window.life.TimerActive(), s.tag != LiveWindowLife::kTagIdle);
    EXPECT_EQ(link.session->Busy(), s.identifying);
  }
  // Letting the read go on a missed tick leaves a cancel requested on the session.
  EXPECT_TRUE(link.session->CancelRequested());
}
