#include "session/DeviceSession.h"

#include <utility>

namespace parmix {

DeviceSession::DeviceSession(ModbusMaster& master, LinkClock& clock, int& publishedStep)
    : master_(master), publishedStep_(publishedStep),
      operationGuard_(clock.createTimer([this] { OnGuard(); })),
      stepGuard_(clock.createTimer([this] { OnGuard(); })),
      handler_(master, [this](const std::uint8_t* frame, int flags, int length) { OnResponse(frame, flags, length); })
{
  master_.SetGiveUpHandler([this] { OnGiveUp(); });
  master_.SetPortFailureObserver([this](const LinkError&) { OnPortFailure(); });
}

DeviceSession::~DeviceSession()
{
  master_.SetGiveUpHandler({});
  master_.SetPortFailureObserver({});
  operationGuard_->stop();
  stepGuard_->stop();
}

bool DeviceSession::Start(std::unique_ptr<LinkOperation> operation, WhenBusy whenBusy)
{
  if (!operation)
    return false;
  if (running_) {
    if (whenBusy == WhenBusy::Refuse)
      return false;
    queue_.push_back(std::move(operation));
    return true;
  }
  SetBusy(true);
  Run(std::move(operation));
  if (!running_ && queue_.empty())
    SetBusy(false);
  return true;
}

void DeviceSession::Run(std::unique_ptr<LinkOperation> operation)
{
  running_ = std::move(operation);
  const std::uint64_t generation = ++generation_;
  cancelRequested_ = false;
  SetStep(0);
  // Closing the port clears the master's handler; each operation puts the session's back.
  master_.SetResponseHandler([this](const std::uint8_t* frame, int flags, int length) { OnResponse(frame, flags, length); });
  if (!master_.OpenPort(ModbusMaster::kDefaultSlaveAddress, true)) {
    // The failure observer may have ended this operation (and started the next) already.
    if (generation_ == generation)
      End(OperationEnd::PortFailed, ChainResult::Failed);
    return;
  }
  if (const int guard = running_->GuardMs(); guard > 0)
    operationGuard_->start(guard);
  Follow(running_->Begin());
}

// Sends the next request, or ends the operation.
void DeviceSession::Follow(const ChainAction& action)
{
  if (action.Result != ChainResult::Next) {
    End(OperationEnd::Completed, action.Result);
    return;
  }
  if (cancelRequested_) {
    End(OperationEnd::Cancelled, ChainResult::Failed);
    return;
  }
  SetStep(action.Step);
  stepGuard_->start(kStepGuardMs);
  const std::uint64_t generation = generation_;
  // The failure observer may have ended this operation (and started the next) already.
  if (!master_.SendRequest(action.Request.Function, action.Request.Data) && generation_ == generation)
    End(OperationEnd::PortFailed, ChainResult::Failed);
}

void DeviceSession::OnResponse(const std::uint8_t* frame, int flags, int length)
{
  if (!running_ || step_ == 0)
    return; // an answer nobody waits for (a late one after a guard ran out)
  if (flags & (mfWrongAddress | mfWrongFunction | mfWrongAnswer)) {
    // Another request's answer (a late one to an earlier request, another slave's): never this
    // step's; its own may still come, or the resend on the timeout brings it.
    master_.KeepWaiting();
    return;
  }
  const ChainAction next = running_->OnAnswer(step_, ResponseFrame{frame, flags, length});
  Follow(next);
}

void DeviceSession::OnGiveUp()
{
  if (running_)
    End(cancelRequested_ ? OperationEnd::Cancelled : OperationEnd::NoAnswer, ChainResult::Failed);
}

void DeviceSession::OnPortFailure()
{
  if (running_)
    End(OperationEnd::PortFailed, ChainResult::Failed);
}

void DeviceSession::OnGuard()
{
  operationGuard_->stop();
  stepGuard_->stop();
  if (running_)
    End(cancelRequested_ ? OperationEnd::Cancelled : OperationEnd::NoAnswer, ChainResult::Failed);
}

void DeviceSession::Cancel()
{
  queue_.clear();
  if (running_)
    cancelRequested_ = true;
}

void DeviceSession::End(OperationEnd end, ChainResult result)
{
  if (!running_)
    return; // already ended (a port failure reaches the session first, then the caller's check)
  operationGuard_->stop();
  stepGuard_->stop();
  master_.Abandon(); // no resend after the end, and a late answer is discarded
  SetStep(0);
  std::unique_ptr<LinkOperation> finished = std::move(running_);
  cancelRequested_ = false;
  finished->Finish(end, result); // may start the next operation
  while (!running_ && !queue_.empty()) {
    std::unique_ptr<LinkOperation> next = std::move(queue_.front());
    queue_.pop_front();
    Run(std::move(next));
  }
  if (!running_)
    SetBusy(false);
}

void DeviceSession::SetStep(int step)
{
  step_ = step;
  publishedStep_ = step;
}

void DeviceSession::SetBusy(bool busy)
{
  if (busy_ == busy)
    return;
  busy_ = busy;
  if (busyChanged_)
    busyChanged_(busy);
}

} // namespace parmix
