#pragma once
// A live window's share of the link session: it starts its polls and writes as operations of the
// session, knows whether one of its own still runs, and waits for it to end without blocking
// (closing: "close when the running operation has ended, or after the bound"). An operation that
// outlives its window ends without reaching the window.
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"
#include "modbus/LinkClock.h"
#include "session/DeviceSession.h"
#include "session/LinkOperation.h"

#include <functional>
#include <memory>

namespace parmix {

class LiveOperations {
public:
  using Handler = std::function<ChainAction(int step, const ResponseFrame&)>;
  using Done = std::function<void(OperationEnd, ChainResult)>;

  LiveOperations(DeviceSession& session, LinkClock& clock);
  ~LiveOperations();
  LiveOperations(const LiveOperations&) = delete;
  LiveOperations& operator=(const LiveOperations&) = delete;

  // The identity read (steps 1-4) into the session's identity. False when the session is busy.
  // end tells a port failure (PortFailed) from a device that did not answer.
  bool StartDetect(std::function<void(bool answered, OperationEnd end)> done);
  // A chain of the window's. Refuse: false while any operation runs (a poll tick is skipped);
  // Queue: behind the running one (a mode or value write must not be lost).
  bool StartChain(ChainAction first, Handler handle, Done done,
                  DeviceSession::WhenBusy whenBusy = DeviceSession::WhenBusy::Refuse);

  // An operation of this window runs or waits in the queue.
  bool Running() const { return *pending_ > 0; }
  // Stops the running operation after its request in flight and drops the queued ones.
  void Cancel();
  // then runs once: at once when nothing of this window runs, else when its last operation has
  // ended or boundMs have passed, whichever comes first.
  void WhenIdle(int boundMs, std::function<void()> then);
  // Forgets a pending WhenIdle.
  void StopWaiting();

  DeviceIdentity& Identity() { return session_.Identity(); }
  DeviceSession& Session() { return session_; }

private:
  void OperationEnded();
  void FinishWait();

  DeviceSession& session_;
  // Shared with the operations' callbacks: the count of this window's operations neither ended nor
  // dropped by the session, and whether the window still exists.
  std::shared_ptr<int> pending_ = std::make_shared<int>(0);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<ModbusTimer> bound_;
  std::function<void()> whenIdle_;
};

} // namespace parmix
