/*
 * Each of the window's operations carries a shared counter and a shared alive flag inside its
 * callbacks. The counter makes Running() true from the start until the operation ends or the
 * session drops it. The flag keeps a late callback from reaching a destroyed window. WhenIdle
 * stores a continuation that FinishWait runs once, either from OperationEnded when nothing of the
 * window is counted any more or from the bound timer.
 */
#include "live/LiveOperations.h"

#include "session/DeviceOperations.h"

namespace parmix {

LiveOperations::LiveOperations(DeviceSession& session, LinkClock& clock)
    : session_(session), bound_(clock.createTimer([this] {
        bound_->stop();
        FinishWait();
      }))
{
}

// Clears the shared flag first, so callbacks the session still holds return without touching this
// object; the session is cancelled only while one of this window's operations is counted.
LiveOperations::~LiveOperations()
{
  *alive_ = false;
  bound_->stop();
  if (Running())
    session_.Cancel();
}

namespace {

// Counts an operation as pending from its start until it has ended, or until the session drops it
// unended (a queued operation when the running one is cancelled, or one refused at the start): it
// lives in the operation's callbacks and uncounts it when they go.
class PendingMark {
public:
  explicit PendingMark(std::shared_ptr<int> pending) : pending_(std::move(pending)) { ++*pending_; }
  ~PendingMark() { Ended(); }
  PendingMark(const PendingMark&) = delete;
  PendingMark& operator=(const PendingMark&) = delete;

  // Uncounts at most once: the end callback calls it, and the destructor calls it again when the
  // last callback copy goes, so an operation the session drops unended is uncounted too.
  void Ended()
  {
    if (counted_)
      --*pending_;
    counted_ = false;
  }

private:
  std::shared_ptr<int> pending_;
  bool counted_ = true;
};

} // namespace

bool LiveOperations::StartDetect(std::function<void(bool answered, OperationEnd end)> done)
{
  if (session_.Busy())
    return false;
  std::shared_ptr<bool> alive = alive_;
  auto mark = std::make_shared<PendingMark>(pending_);
  return session_.Start(MakeDetectOperation(session_.Identity(), [this, alive, mark, done](bool answered, OperationEnd end) {
    // Uncounted before the alive check, so the counter stays right after the window is gone, and
    // this operation no longer counts in Running() when done runs.
    mark->Ended();
    if (!*alive)
      return;
    done(answered, end);
    // Runs after done, so an operation that done starts keeps a pending wait going.
    OperationEnded();
  }));
}

bool LiveOperations::StartChain(ChainAction first, Handler handle, Done done, DeviceSession::WhenBusy whenBusy)
{
  if (whenBusy == DeviceSession::WhenBusy::Refuse && session_.Busy())
    return false;
  std::shared_ptr<bool> alive = alive_;
  auto mark = std::make_shared<PendingMark>(pending_);
  // Once the window is gone, the chain fails instead of handing answers to a dead handler.
  auto guardedHandle = [alive, handle = std::move(handle)](int step, const ResponseFrame& answer) {
    return *alive ? handle(step, answer) : ChainAction::Fail();
  };
  auto guardedDone = [this, alive, mark, done = std::move(done)](OperationEnd end, ChainResult result) {
    mark->Ended();
    if (!*alive)
      return;
    if (done)
      done(end, result);
    OperationEnded();
  };
  return session_.Start(MakeChainOperation(std::move(first), guardedHandle, guardedDone), whenBusy);
}

void LiveOperations::Cancel()
{
  if (Running())
    session_.Cancel();
}

// Replaces any earlier continuation; with nothing running, it runs at once and the bound timer is
// never started.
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
  // Moved out and cleared before the call, so a later bound tick or OperationEnded finds nothing
  // to run, and then may set a new wait.
  std::function<void()> then = std::move(whenIdle_);
  whenIdle_ = nullptr;
  if (then)
    then();
}

} // namespace parmix
