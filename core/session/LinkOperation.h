#pragma once
// One conversation with the transmitter that the session runs from its first request to its end:
// the identity read, a whole configuration read or write, one poll of a live window. The session
// sends the requests the operation names, one at a time, hands it each answer, and tells it once,
// at the end, how it ended.
#include "device/ChainAction.h"
#include "device/ResponseFrame.h"

namespace parmix {

enum class OperationEnd {
  Completed,  // the operation's own last step said Done or Failed (the operation knows which)
  NoAnswer,   // the master gave up on a request, or the operation's guard ran out
  PortFailed, // no port chosen, the port cannot be opened, or it broke down
  Cancelled,  // stopped on request after the request in flight
};

class LinkOperation {
public:
  virtual ~LinkOperation() = default;
  // The first request.
  virtual ChainAction Begin() = 0;
  // Each answer to the request of `step`, in order; returns the next request or the end.
  virtual ChainAction OnAnswer(int step, const ResponseFrame& answer) = 0;
  // Called exactly once when the operation ends; result is the last ChainAction's result when end
  // is Completed. The session is idle again when this runs, so it may start the next operation.
  virtual void Finish(OperationEnd end, ChainResult result) = 0;
  // A bound on the whole operation in ms (the identity read's 3000 ms); 0 for none beyond the
  // master's own give-up per request.
  virtual int GuardMs() const { return 0; }
};

} // namespace parmix
