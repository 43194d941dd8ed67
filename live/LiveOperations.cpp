/*
 * Runs one window's device operations on the shared session and reports when none is left running.
 * Each start raises a shared pending count, and its completion lowers it again. The completions
 * hold copies of the shared alive flag, so after destruction they still keep the count right but
 * do not reach this object. WhenIdle stores one continuation, which FinishWait runs at once, after
 * a later operation ends, or when the bound timer fires.
 */
#include "LiveOperations.h"

#include "session/DeviceOperations.h"

namespace parmix {

LiveOperations::LiveOperations(DeviceSession& session, LinkClock& clock)
    : session_(session), bound_(clock.createTimer([this] {
        bound_->stop();
        FinishWait();
      }))
{
}

LiveOperations::~LiveOperations()
{
  *alive_ = false;
  bound_->stop();
  if (Running())
    session_.Cancel();
}

bool LiveOperations::StartDetect(std::function<void(bool answered, OperationEnd end)> done)
{
  if (session_.Busy())
    return false;
  ++*pending_;
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<int> pending = pending_;
  const bool started =
      session_.Start(MakeDetectOperation(session_.Identity(), [this, alive, pending, done](bool answered, OperationEnd end) {
        // Lowered before the alive check, so the count stays right even when the window is already
        // gone.
        --*pending;
        if (!*alive)
          return;
        done(answered, end);
        OperationEnded();
      }));
  // A refused start never calls back, so the count raised above is taken back here.
  if (!started)
    --*pending_;
  return started;
}

bool LiveOperations::StartChain(ChainAction first, Handler handle, Done done, DeviceSession::WhenBusy whenBusy)
{
  if (whenBusy == DeviceSession::WhenBusy::Refuse && session_.Busy())
    return false;
  std::shared_ptr<bool> alive = alive_;
  std::shared_ptr<int> pending = pending_;
  ++*pending_;
  auto guardedHandle = [alive, handle = std::move(handle)](int step, const ResponseFrame& answer) {
    // Once the window is gone its handler is no longer called, and Fail ends the chain.
    return *alive ? handle(step, answer) : ChainAction::Fail();
  };
  auto guardedDone = [this, alive, pending, done = std::move(done)](OperationEnd end, ChainResult result) {
    --*pending;
    if (!*alive)
      return;
    if (done)
      done(end, result);
    OperationEnded();
  };
  const bool started = session_.Start(MakeChainOperation(std::move(first), guardedHandle, guardedDone), whenBusy);
  if (!started)
    --*pending_;
  return started;
}

void LiveOperations::Cancel()
{
  if (Running())
    session_.Cancel();
}

void LiveOperations::WhenIdle(int boundMs, std::function<void()> then)
{
  whenIdle_ = std::move(then);
  if (!Running()) {
    FinishWait();
    return;
  }
  bound_->start(boundMs);
}

void LiveOperations::StopWaiting()
{
  whenIdle_ = nullptr;
  bound_->stop();
}

void LiveOperations::OperationEnded()
{
  if (!Running() && whenIdle_)
    FinishWait();
}

void LiveOperations::FinishWait()
{
  bound_->stop();
  // Taken out before it runs, so it cannot run twice, whether a continuation starts a new wait or
  // a later end or tick arrives.
  std::function<void()> then = std::move(whenIdle_);
  whenIdle_ = nullptr;
  if (then)
    then();
}

} // namespace parmix
