#include "live/LiveWindowLife.h"

namespace parmix {

LiveWindowLife::LiveWindowLife(DeviceSession& session, LinkClock& clock, LiveWindowParts& parts,
                               const ResourceString& noAnswerText)
    : ops_(session, clock), parts_(parts), noAnswerText_(noAnswerText), timer_(clock.createTimer([this] { Fired(); }))
{
}

LiveWindowLife::~LiveWindowLife() { timer_->stop(); }

void LiveWindowLife::StartTimer(int tag, int ms)
{
  tag_ = tag;
  timer_->start(ms);
}

void LiveWindowLife::StopTimer() { timer_->stop(); }

void LiveWindowLife::Fired()
{
  timer_->stop(); // each tick is started anew by the window
  const int tag = tag_;
  tag_ = kTagIdle;
  if (phase_ == LivePhase::Closing || phase_ == LivePhase::Closed)
    return;
  parts_.OnTimer(tag);
}

void LiveWindowLife::Open()
{
  phase_ = LivePhase::Starting;
  StartTimer(kTagIdentify, kIdentifyDelayMs);
}

void LiveWindowLife::Hide()
{
  timer_->stop();
  phase_ = LivePhase::Closed;
}

void LiveWindowLife::Identify()
{
  const LivePhase before = phase_;
  phase_ = LivePhase::Identifying; // before the start: a port that cannot be opened ends it at once
  if (ops_.StartDetect([this](bool answered, OperationEnd end) { Identified(answered, end); }))
    return;
  phase_ = before;
  StartTimer(kTagIdentify, kIdentifyDelayMs); // another operation runs: try again
}

void LiveWindowLife::Identified(bool answered, OperationEnd end)
{
  if (phase_ == LivePhase::Closing || phase_ == LivePhase::Closed)
    return; // closed meanwhile
  if (end == OperationEnd::PortFailed) {
    Fail(nullptr); // the link has told the user why; asking again would only repeat that
    return;
  }
  if (!answered) {
    if (!parts_.KeepAsking()) {
      Fail(&noAnswerText_);
      return;
    }
    phase_ = LivePhase::Starting;
    StartTimer(kTagIdentify, kIdentifyDelayMs);
    return;
  }
  const DeviceIdentity identity = ops_.Identity();
  if (const ResourceString* refusal = parts_.Admit(identity)) {
    Fail(refusal);
    return;
  }
  phase_ = LivePhase::Admitted;
  parts_.Admitted(identity);
}

void LiveWindowLife::Fail(const ResourceString* text)
{
  timer_->stop();
  parts_.Fail(text);
}

PollTick LiveWindowLife::FollowPollTick(PollTick tick, int periodMs, const std::function<void()>& startPoll)
{
  switch (tick) {
  case PollTick::Missed: // the previous request is still unanswered: let it go
    ops_.Cancel();
    StartTimer(kTagIdentify, periodMs);
    break;
  case PollTick::Identify: // the timer stays off until the identity read has ended
    Identify();
    break;
  case PollTick::Poll:
    startPoll();
    StartTimer(kTagPoll, periodMs);
    break;
  }
  return tick;
}

bool LiveWindowLife::BeginClosing(bool cancel)
{
  if (phase_ == LivePhase::Closing)
    return false;
  timer_->stop();
  beforeClosing_ = phase_;
  phase_ = LivePhase::Closing;
  if (cancel)
    ops_.Cancel();
  return true;
}

void LiveWindowLife::WhenIdle(int boundMs, std::function<void()> then)
{
  ops_.WhenIdle(boundMs, [this, then = std::move(then)] {
    StayOpen();
    then();
  });
}

void LiveWindowLife::StayOpen()
{
  if (phase_ == LivePhase::Closing)
    phase_ = beforeClosing_;
}

void LiveWindowLife::Closed()
{
  timer_->stop();
  ops_.StopWaiting();
  phase_ = LivePhase::Closed;
}

} // namespace parmix
