#pragma once
// The 500 ms timer of the live diagnosis windows: it identifies the device (tag 101) until the
// configuration is read, then polls (tag 102). A tick that finds the previous request unanswered
// counts a miss and starts over with identification; a second miss before a poll has started
// normally again means the device no longer answers.
namespace parmix {

enum class PollTick {
  Identify, // run the identity read and, when it matches, the configuration read
  Poll,     // start the poll
  Missed,   // the previous request is still unanswered: abandon it; the next tick identifies
};

struct PollTimer {
  bool Polling = false; // the configuration is read
  int MissCount = 0;    // reset only by a tick that polls

  PollTick Tick(bool previousUnfinished)
  {
    if (previousUnfinished) {
      ++MissCount;
      Polling = false;
      return PollTick::Missed;
    }
    if (!Polling)
      return PollTick::Identify;
    MissCount = 0;
    return PollTick::Poll;
  }

  bool NoAnswer() const { return MissCount > 1; }
};

} // namespace parmix
