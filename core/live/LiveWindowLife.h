#pragma once
// The life every live window leads (diagnosis, fault diagnosis, simulation, teach-in), without the
// window: one timer whose tag says what its next tick is for, the identity read after opening, a
// device that does not answer or is not the window's refused with a text, and a closing that waits
// for the window's operation in flight. The window supplies what differs (LiveWindowParts): its
// ticks, its admission check, what it starts with an admitted device, and how it shows a failure.
//
//   showing:   life.Open();                        // the identity tick follows after 500 ms
//   its tick:  if (tag == LiveWindowLife::kTagIdentify) life.Identify();
//   closing:   if (life.BeginClosing(true)) life.WhenIdle(bound, [this] { CloseNow(); });
#include "device/Identity.h"
#include "i18n/ResourceString.h"
#include "live/LiveOperations.h"
#include "live/PollTimer.h"
#include "modbus/LinkClock.h"
#include "session/DeviceSession.h"

#include <functional>
#include <memory>

namespace parmix {

enum class LivePhase {
  Closed,      // not shown
  Starting,    // shown; the identity tick is due
  Identifying, // the identity read runs
  Admitted,    // the device is the window's: its polls and commands run
  Closing,     // waiting for the window's operations to end before it closes (or stays)
};

// What differs between the live windows; each window implements it.
class LiveWindowParts {
public:
  virtual ~LiveWindowParts() = default;
  // A tick of the window's timer with the tag it was started with.
  virtual void OnTimer(int tag) = 0;
  // The identity read found a device: nullptr when the window may drive it, else the refusal's text.
  virtual const ResourceString* Admit(const DeviceIdentity& identity) = 0;
  // Starts what the window does with its device.
  virtual void Admitted(const DeviceIdentity& identity) = 0;
  // The identity read brought no answer: true when the window keeps asking (it has shown the
  // device's values and now shows that they are lost), false to give up.
  virtual bool KeepAsking() { return false; }
  // The window cannot go on: it shows text (nullptr: the port broke down, which the link has
  // reported already) and closes.
  virtual void Fail(const ResourceString* text) = 0;
};

class LiveWindowLife {
public:
  // The timer's tags every window shares; a window's own tags are other numbers.
  static constexpr int kTagIdle = 100;     // nothing pending
  static constexpr int kTagIdentify = 101; // the identity read
  static constexpr int kTagPoll = 102;     // the window's poll
  // The identity read follows the opening after this, and is tried again after this while the
  // session is busy with another window's operation.
  static constexpr int kIdentifyDelayMs = 500;

  // noAnswerText: what the window says when the device does not answer the identity read.
  LiveWindowLife(DeviceSession& session, LinkClock& clock, LiveWindowParts& parts, const ResourceString& noAnswerText);
  ~LiveWindowLife();
  LiveWindowLife(const LiveWindowLife&) = delete;
  LiveWindowLife& operator=(const LiveWindowLife&) = delete;

  LiveOperations& Operations() { return ops_; }
  LivePhase Phase() const { return phase_; }
  bool Closing() const { return phase_ == LivePhase::Closing; }

  // The tagged timer: fires once after ms; the window's OnTimer sees the tag, unless the window is
  // closing or closed by then. Tag() is kTagIdle once it has fired.
  void StartTimer(int tag, int ms);
  void StopTimer();
  int Tag() const { return tag_; }
  bool TimerActive() const { return timer_->isActive(); }

  // The window is shown: a fresh life whose identity tick follows after kIdentifyDelayMs.
  void Open();
  // The window is hidden: no more ticks, and an identity read that ends now is ignored.
  void Hide();
  // Runs the identity read now (a busy session: again at the next identity tick). Its end goes to
  // the parts: a broken port or no answer to Fail (or KeepAsking), a device Admit refuses to Fail,
  // an admitted one to Admitted.
  void Identify();

  // A tick of a polling window (the diagnosis windows), as its PollTimer judged it: a missed poll is
  // let go and the next tick identifies again, an identity tick runs the identity read, a poll tick
  // calls startPoll. The next tick follows after periodMs (after the identity read, the window
  // starts it once it has admitted the device). Returns the verdict.
  PollTick FollowPollTick(PollTick tick, int periodMs, const std::function<void()>& startPoll);

  // Closing: no more ticks; cancel lets the window's running operation go after its request in
  // flight (a poll), otherwise it runs to its end (a write). False when already closing.
  bool BeginClosing(bool cancel);
  // then runs once nothing of the window runs any more, or after boundMs; the window is no longer
  // closing when it runs (then closes it, or lets it stay).
  void WhenIdle(int boundMs, std::function<void()> then);
  // Closing is given up: the window goes on with its device.
  void StayOpen();
  // The window has closed: no ticks, no wait.
  void Closed();

private:
  void Fired();
  void Identified(bool answered, OperationEnd end);
  void Fail(const ResourceString* text);

  LiveOperations ops_;
  LiveWindowParts& parts_;
  const ResourceString& noAnswerText_;
  std::unique_ptr<ModbusTimer> timer_;
  int tag_ = kTagIdle;
  LivePhase phase_ = LivePhase::Closed;
  LivePhase beforeClosing_ = LivePhase::Closed;
};

} // namespace parmix
