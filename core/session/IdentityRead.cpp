/*
 * Runs the identity read and, when a completed read differs from a non-default identity read
 * earlier, runs it once more so that the second read stands; a failed read keeps the answer's
 * exception code.
 */
#include "session/IdentityRead.h"

#include "session/ExceptionAnswer.h"

namespace parmix {

ChainAction IdentityRead::Begin()
{
  before_ = identity_;
  confirming_ = false;
  exception_.reset();
  return StartIdentityRead();
}

ChainAction IdentityRead::OnAnswer(int step, const ResponseFrame& answer)
{
  const ChainAction next = HandleIdentityResponse(step, answer, identity_);
  if (next.Result == ChainResult::Failed) {
    exception_ = ExceptionCodeOf(answer);
    return next;
  }
  if (next.Result == ChainResult::Next)
    return next;
  // The untouched defaults mean that no device has answered before.
  const bool answeredBefore = !(before_ == DeviceIdentity{});
  // A second Done, or any Done after defaults, is passed through unchanged.
  if (confirming_ || !answeredBefore || identity_ == before_)
    return next;
  confirming_ = true;
  return StartIdentityRead();
}

} // namespace parmix
