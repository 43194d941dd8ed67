/*
 * Runs the conversations with the transmitter over one ModbusLink, one request at a time.
 * SendAction records the step in link_.ModbusStep before sending, so the answer's handler knows
 * which step it answers; an ended or failed chain sets it back to 0. DetectDevice and RunChain
 * each install a response handler that turns every answer into the next request or an end result,
 * and wait for that result or a guard time. ReadDevice and WriteDevice chain the port check, the
 * identity read, the acceptance check and the register chain.
 */
#include "DeviceSession.h"

#include "device/TransferChain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace parmix {

DeviceSession::DeviceSession(ModbusLink& link) : link_(link) {}

bool DeviceSession::SendAction(const ChainAction& action)
{
  link_.ModbusStep = action.Step;
  if (link_.master().SendRequest(action.Request.Function, action.Request.Data))
    return true;
  link_.ModbusStep = 0;
  return false;
}

bool DeviceSession::DetectDevice()
{
  ModbusMaster& master = link_.master();
  link_.ModbusStep = 0;
  // The caller's handler is saved here and restored on every exit path, including a port that does
  // not open; the local handler captures failed by reference, so it must be gone before returning.
  master.PushResponseHandler();
  bool answered = false;
  if (master.PortName() != "-" && master.OpenPort(ModbusMaster::kDefaultSlaveAddress, true)) {
    bool failed = false;
    master.SetResponseHandler([&](const std::uint8_t* frame, int flags, int length) {
      const ChainAction next = HandleIdentityResponse(link_.ModbusStep, ResponseFrame{frame, flags, length}, identity_);
      if (next.Result == ChainResult::Next)
        failed = !SendAction(next);
      else {
        failed = next.Result == ChainResult::Failed;
        link_.ModbusStep = 0;
      }
    });
    // Detection succeeds only when the first request went out, the link went idle within 3000 ms
    // and no answer ended the chain as Failed.
    answered = SendAction(StartIdentityRead()) && link_.waitUntilIdle(kDetectGuardMs) && !failed;
  }
  master.PopResponseHandler();
  return answered;
}

std::optional<DeviceKind> DeviceSession::MatchingKind() const
{
  return KindOfIdentity(identity_.DeviceType, identity_.DeviceVariant);
}

std::optional<ChainResult> DeviceSession::RunChain(ChainAction first, StepHandler handle)
{
  ModbusMaster& master = link_.master();
  std::optional<ChainResult> result;
  QDeadlineTimer lastProgress(kStepGuardMs);
  master.SetResponseHandler([&](const std::uint8_t* frame, int flags, int length) {
    const ChainAction next = handle(link_.ModbusStep, ResponseFrame{frame, flags, length});
    // The guard restarts with every answer, so kStepGuardMs limits the silence between answers,
    // not the whole chain: twenty steps at 0.25 s each take 5 s and still end normally.
    lastProgress.setRemainingTime(kStepGuardMs);
    if (next.Result != ChainResult::Next) {
      link_.ModbusStep = 0;
      result = next.Result;
    } else if (!SendAction(next)) {
      result = ChainResult::Failed;
    }
  });
  if (!SendAction(first))
    result = ChainResult::Failed;
  // Without this timer, processEvents with WaitForMoreEvents could block until some unrelated
  // event arrives, and an expired guard would go unnoticed.
  QTimer wake; // returns control to the wait below at least every 100 ms
  wake.start(100);
  while (!result && !lastProgress.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // The handler captures result and lastProgress, locals of this call, so it is cleared before
  // they go out of scope.
  master.SetResponseHandler({});
  if (!result)
    link_.ModbusStep = 0;
  return result;
}

TransferOutcome DeviceSession::ReadDevice(DeviceKind kind, TDeviceParams& params)
{
  if (link_.master().PortName() == "-")
    return TransferOutcome::NoPort;
  ResetForDeviceRead(params, kind);
  if (!DetectDevice()) {
    params.LoadStatus = 1;
    return TransferOutcome::NoAnswer;
  }
  if (!TakeIdentity(kind, identity_, params))
    return TransferOutcome::Rejected;
  const auto result = RunChain(StartRead(), [&](int step, const ResponseFrame& answer) {
    return HandleReadResponse(kind, step, answer, params);
  });
  if (!result)
    return TransferOutcome::NoAnswer;
  return *result == ChainResult::Done ? TransferOutcome::Succeeded : TransferOutcome::ChainFailed;
}

TransferOutcome DeviceSession::WriteDevice(DeviceKind kind, const TDeviceParams& params,
                                           const std::function<void()>& dipMessage)
{
  if (link_.master().PortName() == "-")
    return TransferOutcome::NoPort;
  if (!DetectDevice())
    return TransferOutcome::NoAnswer;
  if (!IsAcceptedBy(kind, identity_))
    return TransferOutcome::Rejected;
  if (identity_.DevicePcMode != 1 && dipMessage)
    dipMessage();
  // The PC mode and the timestamp are taken once, so every step of the write chain uses the same
  // values.
  const std::uint8_t pcMode = identity_.DevicePcMode;
  const std::uint32_t timestamp = DeviceTimestamp();
  const auto result = RunChain(StartWrite(params), [&](int step, const ResponseFrame& answer) {
    return HandleWriteResponse(kind, step, answer, params, pcMode, timestamp);
  });
  if (!result)
    return TransferOutcome::NoAnswer;
  return *result == ChainResult::Done ? TransferOutcome::Succeeded : TransferOutcome::ChainFailed;
}

} // namespace parmix
