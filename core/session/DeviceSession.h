#pragma once
// The device link's one owner of the conversation with the transmitter: it runs one operation at a
// time (detection, a configuration read or write, a live poll) as a chain of requests driven by
// the answers, without waiting anywhere. A second operation asked for while one runs is refused or
// queued, never interleaved; every operation ends at the latest when the master gives up on its
// request, or when its guard runs out, and then the next one may start.
//
//   session.Start(MakeReadOperation(session.Identity(), kind, record, [&](const TransferReport& r) {...}));
//
// The session installs its response handler on the master for its lifetime. It alone keeps the
// step code ModbusStep, the step of the request in flight (0 when idle): an answer counts only for
// the step the session sent, whatever other code does meanwhile (a window opening while the
// identity read runs, say).
#include "device/Identity.h"
#include "modbus/LinkClock.h"
#include "modbus/ModbusMaster.h"
#include "session/LinkOperation.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace parmix {

class DeviceSession {
public:
  // Backstop per request, beyond the master's own give-up (three sends 1000 ms apart).
  static constexpr int kStepGuardMs = 4000;

  enum class WhenBusy { Refuse, Queue };

  // publishedStep receives every change of the step for code that reads the program-wide step
  // code; the session never reads it back, so a write there changes nothing for an operation.
  DeviceSession(ModbusMaster& master, LinkClock& clock, int& publishedStep);
  ~DeviceSession();
  DeviceSession(const DeviceSession&) = delete;
  DeviceSession& operator=(const DeviceSession&) = delete;

  ModbusMaster& master() { return master_; }
  // The identity of the transmitter last read (the program-wide identity values).
  DeviceIdentity& Identity() { return identity_; }
  const DeviceIdentity& Identity() const { return identity_; }

  // Starts the operation, or queues it behind the running one. False (the operation is dropped
  // without being told) when one runs and whenBusy is Refuse. The operation may end before Start
  // returns (no port, a port that cannot be opened).
  bool Start(std::unique_ptr<LinkOperation> operation, WhenBusy whenBusy = WhenBusy::Refuse);
  bool Busy() const { return running_ != nullptr; }
  // The step of the request in flight; 0 when none is.
  int ModbusStep() const { return step_; }
  // The running operation ends as cancelled once the answer to its request in flight is in (or
  // the master gave up on it); queued operations are dropped. Nothing further is sent.
  void Cancel();
  bool CancelRequested() const { return cancelRequested_; }

  // Told whenever Busy() changes.
  void SetBusyChangedHandler(std::function<void(bool busy)> handler) { busyChanged_ = std::move(handler); }

private:
  void Run(std::unique_ptr<LinkOperation> operation);
  void Follow(const ChainAction& action);
  void OnResponse(const std::uint8_t* frame, int flags, int length);
  void OnGiveUp();
  void OnPortFailure();
  void OnGuard();
  void End(OperationEnd end, ChainResult result);
  void SetBusy(bool busy);
  void SetStep(int step);

  ModbusMaster& master_;
  int step_ = 0;
  int& publishedStep_;
  DeviceIdentity identity_;
  std::unique_ptr<ModbusTimer> operationGuard_;
  std::unique_ptr<ModbusTimer> stepGuard_;
  std::unique_ptr<LinkOperation> running_;
  std::deque<std::unique_ptr<LinkOperation>> queue_;
  std::uint64_t generation_ = 0; // counts the operations run, to tell whether one is still the same
  bool cancelRequested_ = false;
  bool busy_ = false;
  std::function<void(bool)> busyChanged_;
  ScopedResponseHandler handler_;
};

} // namespace parmix
