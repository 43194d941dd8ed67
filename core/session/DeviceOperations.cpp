/*
 * Builds the session's link operations: identification/detection, a device read, a device write
 * with optional read-back verification, and a chain built from plain callbacks. Read and write
 * share TransferOperation. It runs IdentityRead first and, once that reports Done, hands the rest
 * to the subclass through StartChain and OnChainAnswer. Subclasses record refusal and rejection in
 * flags. Finish turns those flags into a TransferOutcome and passes the report to the done
 * callback. TransferOperation keeps the DeviceIdentity by reference, so the caller's object must
 * outlive the operation.
 */
#include "session/DeviceOperations.h"

#include "compare/WriteVerification.h"
#include "device/TransferChain.h"
#include "session/ExceptionAnswer.h"
#include "session/IdentityRead.h"

#include <utility>

namespace parmix {
namespace {

class DetectOperation : public LinkOperation {
public:
  DetectOperation(DeviceIdentity& identity, std::function<void(const IdentifyResult&)> done)
      : read_(identity), done_(std::move(done))
  {
  }
  ChainAction Begin() override { return read_.Begin(); }
  ChainAction OnAnswer(int step, const ResponseFrame& answer) override { return read_.OnAnswer(step, answer); }
  void Finish(OperationEnd end, ChainResult result) override
  {
    // Answered is true only when the session completed and the identity read reached Done. The
    // exception code is passed only for a completed session, not for silence, port failure or
    // cancellation.
    if (done_)
      done_(IdentifyResult{end == OperationEnd::Completed && result == ChainResult::Done, end,
                           end == OperationEnd::Completed ? read_.ExceptionCode() : std::nullopt});
  }
  int GuardMs() const override { return kDetectGuardMs; }

private:
  IdentityRead read_;
  std::function<void(const IdentifyResult&)> done_;
};

// The identity read followed by a kind's chain. The identity phase keeps the 3000 ms bound of its
// own; the chain runs under the master's give-up per request.
class TransferOperation : public LinkOperation {
public:
  TransferOperation(DeviceIdentity& identity, std::function<void(const TransferReport&)> done)
      : identity_(identity), done_(std::move(done)), identityRead_(identity)
  {
  }

  ChainAction Begin() override
  {
    // Starting always in the identity phase routes the first answers to identityRead_.
    identityPhase_ = true;
    return identityRead_.Begin();
  }

  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    if (!identityPhase_) {
      // After the identity phase every answer belongs to the subclass's chain. A Failed result
      // takes its exception code straight from that answer.
      const ChainAction next = OnChainAnswer(step, answer);
      if (next.Result == ChainResult::Failed)
        report_.ExceptionCode = ExceptionCodeOf(answer);
      return next;
    }
    const ChainAction next = identityRead_.OnAnswer(step, answer);
    // Next means the identity read has more requests to send.
    if (next.Result == ChainResult::Next)
      return next;
    if (next.Result == ChainResult::Failed) {
      // The device refused the identity read: an answer, not a silence (reported below).
      report_.ExceptionCode = identityRead_.ExceptionCode();
      return next;
    }
    // The phase flag is cleared before StartChain, so its answers reach OnChainAnswer. StartChain
    // may still return Finish, with rejected_ or refused_ set.
    identityPhase_ = false;
    report_.Identified = true;
    report_.Identity = identity_;
    return StartChain();
  }

  void Finish(OperationEnd end, ChainResult result) override
  {
    switch (end) {
    case OperationEnd::Completed:
      // Precedence: Refused, then Rejected, then VerifyFailed when read-back found differences,
      // else Succeeded. A failed chain counts as NoAnswer only while still identifying and without
      // an exception code.
      if (result == ChainResult::Done)
        report_.Outcome = refused_                             ? TransferOutcome::Refused
                          : rejected_                          ? TransferOutcome::Rejected
                          : !report_.VerifyDifferences.empty() ? TransferOutcome::VerifyFailed
                                                               : TransferOutcome::Succeeded;
      else
        report_.Outcome = identityPhase_ && !report_.ExceptionCode ? TransferOutcome::NoAnswer : TransferOutcome::ChainFailed;
      break;
    case OperationEnd::NoAnswer:
      report_.Outcome = TransferOutcome::NoAnswer;
      break;
    case OperationEnd::PortFailed:
      report_.Outcome = TransferOutcome::NoPort;
      break;
    case OperationEnd::Cancelled:
      report_.Outcome = TransferOutcome::Cancelled;
      break;
    }
    // Every outcome except these four sets LoadStatus to 1. Rejected keeps the status that
    // StartChain derived from the identity.
    if (report_.Outcome != TransferOutcome::Rejected && report_.Outcome != TransferOutcome::Succeeded &&
        report_.Outcome != TransferOutcome::Refused && report_.Outcome != TransferOutcome::VerifyFailed)
      report_.LoadStatus = 1;
    if (done_)
      done_(report_);
  }

  int GuardMs() const override { return 0; }

protected:
  // After the identity: the chain's first request, or Finish() (with rejected_ set) to stop.
  virtual ChainAction StartChain() = 0;
  virtual ChainAction OnChainAnswer(int step, const ResponseFrame& answer) = 0;

  DeviceIdentity& identity_;
  TransferReport report_;
  bool rejected_ = false;
  bool refused_ = false;

private:
  std::function<void(const TransferReport&)> done_;
  IdentityRead identityRead_;
  bool identityPhase_ = true;
};

class ReadOperation : public TransferOperation {
public:
  ReadOperation(DeviceIdentity& identity, std::optional<DeviceKind> kind, const TDeviceParams& start,
                std::function<void(const TransferReport&)> done)
      : TransferOperation(identity, std::move(done))
  {
    // With a known kind, the start record is prepared for a device read right away. Without one,
    // StartChain takes the kind from the identity.
    report_.Kind = kind;
    report_.Params = start;
    if (kind)
      ResetForDeviceRead(report_.Params, *kind);
  }

protected:
  ChainAction StartChain() override
  {
    if (!report_.Kind) { // the attached kind, starting from its defaults
      report_.Kind = KindOfIdentity(identity_.DeviceType, identity_.DeviceVariant);
      // An identity of no known kind stops the chain before any read request, with the identity's
      // rejection status.
      if (!report_.Kind) {
        report_.LoadStatus = RejectionStatus(identity_);
        rejected_ = true;
        return ChainAction::Finish();
      }
      report_.Params = DefaultParams(*report_.Kind);
      ResetForDeviceRead(report_.Params, *report_.Kind);
    }
    // If the kind does not accept this identity, the record's own LoadStatus becomes the report's
    // and nothing is read.
    if (!TakeIdentity(*report_.Kind, identity_, report_.Params)) {
      report_.LoadStatus = report_.Params.LoadStatus;
      rejected_ = true;
      return ChainAction::Finish();
    }
    return StartRead();
  }

  ChainAction OnChainAnswer(int step, const ResponseFrame& answer) override
  {
    const ChainAction next = HandleReadResponse(*report_.Kind, step, answer, report_.Params);
    // LoadStatus is copied only when the whole read has finished.
    if (next.Result == ChainResult::Done)
      report_.LoadStatus = report_.Params.LoadStatus;
    return next;
  }
};

class WriteOperation : public TransferOperation {
public:
  WriteOperation(DeviceIdentity& identity, DeviceKind kind, const TDeviceParams& params, std::function<void()> onDipMode,
                 std::function<void(const TransferReport&)> done, std::function<bool(const TDeviceParams&)> approve,
                 WriteVerify verify)
      : TransferOperation(identity, std::move(done)), params_(params), onDipMode_(std::move(onDipMode)),
        approve_(std::move(approve)), verify_(std::move(verify))
  {
    report_.Kind = kind;
  }

protected:
  ChainAction StartChain() override
  {
    // Order matters: kind check, then the device's firmware into params_ so approve_ judges the
    // record for this firmware, then approval. PC mode and timestamp are taken once and used for
    // every write request.
    if (!IsAcceptedBy(*report_.Kind, identity_)) {
      report_.LoadStatus = RejectionStatus(identity_);
      rejected_ = true;
      return ChainAction::Finish();
    }
    params_.Firmware = identity_.FirmwareVersion;
    if (approve_ && !approve_(params_)) {
      refused_ = true;
      return ChainAction::Finish();
    }
    pcMode_ = identity_.DevicePcMode;
    timestamp_ = DeviceTimestamp();
    // Any PC mode other than 1 counts as DIP mode and triggers onDipMode_ before the first write.
    report_.DipMode = pcMode_ != 1;
    if (report_.DipMode && onDipMode_)
      onDipMode_();
    return Sent(StartWrite(params_));
  }

  ChainAction OnChainAnswer(int step, const ResponseFrame& answer) override
  {
    // Once the write is confirmed, all further answers belong to the read-back.
    if (report_.WriteConfirmed)
      return OnReadBack(step, answer);
    const ChainAction next = HandleWriteResponse(*report_.Kind, step, answer, params_, pcMode_, timestamp_);
    // Each answer that is not a failure confirms the request that Sent recorded as in flight,
    // including the last one.
    if (next.Result != ChainResult::Failed)
      report_.ConfirmedWrites.push_back(inFlight_);
    if (next.Result == ChainResult::Done) {
      report_.WriteConfirmed = true;
      // Without verification, the Done passes through Sent unchanged and ends the chain.
      if (verify_.Enabled)
        return StartReadBack();
    }
    return Sent(next);
  }

private:
  // The device's record comes back into a copy of what was sent, prepared as for any device read.
  ChainAction StartReadBack()
  {
    if (verify_.OnStart)
      verify_.OnStart();
    // The read-back fills a copy of what was sent, so fields the device does not report keep the
    // sent values.
    report_.Params = params_;
    ResetForDeviceRead(report_.Params, *report_.Kind);
    TakeIdentity(*report_.Kind, identity_, report_.Params);
    return StartRead();
  }

  ChainAction OnReadBack(int step, const ResponseFrame& answer)
  {
    const ChainAction next = HandleReadResponse(*report_.Kind, step, answer, report_.Params);
    if (next.Result == ChainResult::Done) {
      report_.Verified = true;
      // Differences are judged between the sent record and the read-back, taking DIP mode into
      // account.
      report_.VerifyDifferences = VerifyWrite(*report_.Kind, params_, report_.Params, report_.DipMode);
    }
    return next;
  }

  ChainAction Sent(ChainAction action)
  {
    // Only a Next action carries a request. Recording it lets the following answer confirm it, and
    // WriteStarted shows that at least one write went out.
    if (action.Result == ChainResult::Next) {
      inFlight_ = action.Request;
      report_.WriteStarted = true;
    }
    return action;
  }

  TDeviceParams params_;
  std::function<void()> onDipMode_;
  std::function<bool(const TDeviceParams&)> approve_;
  WriteVerify verify_;
  std::uint8_t pcMode_ = 1;
  std::uint32_t timestamp_ = 0;
  ModbusRequest inFlight_;
};

// Wraps a prepared first action and answer handler as an operation, with a caller-chosen guard
// time.
class ChainOperation : public LinkOperation {
public:
  ChainOperation(ChainAction first, std::function<ChainAction(int, const ResponseFrame&)> handle,
                 std::function<void(OperationEnd, ChainResult)> done, int guardMs)
      : first_(std::move(first)), handle_(std::move(handle)), done_(std::move(done)), guardMs_(guardMs)
  {
  }
  ChainAction Begin() override { return first_; }
  ChainAction OnAnswer(int step, const ResponseFrame& answer) override { return handle_(step, answer); }
  void Finish(OperationEnd end, ChainResult result) override
  {
    if (done_)
      done_(end, result);
  }
  int GuardMs() const override { return guardMs_; }

private:
  ChainAction first_;
  std::function<ChainAction(int, const ResponseFrame&)> handle_;
  std::function<void(OperationEnd, ChainResult)> done_;
  int guardMs_;
};

} // namespace

std::unique_ptr<LinkOperation> MakeIdentifyOperation(DeviceIdentity& identity, std::function<void(const IdentifyResult&)> done)
{
  return std::make_unique<DetectOperation>(identity, std::move(done));
}

std::unique_ptr<LinkOperation> MakeDetectOperation(DeviceIdentity& identity, std::function<void(bool answered, OperationEnd end)> done)
{
  // Adapts the identify result to a two-argument callback and drops the exception code.
  return MakeIdentifyOperation(identity, [done = std::move(done)](const IdentifyResult& result) {
    if (done)
      done(result.Answered, result.End);
  });
}

std::unique_ptr<LinkOperation> MakeReadOperation(DeviceIdentity& identity, std::optional<DeviceKind> kind,
                                                 const TDeviceParams& start,
                                                 std::function<void(const TransferReport&)> done)
{
  return std::make_unique<ReadOperation>(identity, kind, start, std::move(done));
}

std::unique_ptr<LinkOperation> MakeWriteOperation(DeviceIdentity& identity, DeviceKind kind, const TDeviceParams& params,
                                                  std::function<void()> onDipMode,
                                                  std::function<void(const TransferReport&)> done,
                                                  std::function<bool(const TDeviceParams&)> approve, WriteVerify verify)
{
  return std::make_unique<WriteOperation>(identity, kind, params, std::move(onDipMode), std::move(done), std::move(approve),
                                          std::move(verify));
}

std::unique_ptr<LinkOperation> MakeChainOperation(ChainAction first,
                                                  std::function<ChainAction(int, const ResponseFrame&)> handle,
                                                  std::function<void(OperationEnd, ChainResult)> done, int guardMs)
{
  return std::make_unique<ChainOperation>(std::move(first), std::move(handle), std::move(done), guardMs);
}

} // namespace parmix
