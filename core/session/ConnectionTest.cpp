/*
 * Runs the identity read, then one more request for the serial number, as a single session
 * operation. It fills a ConnectionTestResult and passes it to the done callback. Steps 1-4 go to
 * the IdentityRead. Once that read reports Done, the operation copies the identity and kind into
 * the report and sends step 5. Finish maps the session's end onto a TransferOutcome, so a missing
 * serial number never turns a found device into a failure. ConnectionTestText then writes either
 * the found device line by line or the text of LinkFailureText.
 */
#include "session/ConnectionTest.h"

#include "Helpers.h"
#include "device/BigEndian.h"
#include "device/LoadStatusText.h"
#include "device/ModbusRequest.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "session/DeviceOperations.h"
#include "session/ExceptionAnswer.h"
#include "session/IdentityRead.h"
#include "session/LinkFailureText.h"

#include <utility>

namespace parmix {
namespace {

// The step number must differ from every step the identity read uses, because OnAnswer sends step
// 5 to the serial branch before it asks read_.
constexpr int kSerialStep = 5; // after the identity read's steps 1-4

class ConnectionTestOperation : public LinkOperation {
public:
  ConnectionTestOperation(DeviceIdentity& identity, std::function<void(const ConnectionTestResult&)> done)
      : identity_(identity), read_(identity), done_(std::move(done))
  {
  }

  ChainAction Begin() override { return read_.Begin(); }

  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    // Whatever the serial answer holds, it ends the operation, so a refusal just leaves
    // SerialNumber empty.
    if (step == kSerialStep) {
      // A device that refuses to tell its serial number has still answered.
      if (const std::uint8_t* bytes = answer.RegisterBytes(kSerialNumber))
        result_.SerialNumber = GetU32(bytes);
      return ChainAction::Finish();
    }
    const ChainAction next = read_.OnAnswer(step, answer);
    // The refusal code lets Finish tell "the device answered with an exception" (ChainFailed) from
    // silence (NoAnswer) when no identity was obtained.
    if (next.Result == ChainResult::Failed)
      result_.Report.ExceptionCode = read_.ExceptionCode();
    if (next.Result != ChainResult::Done)
      return next;
    TransferReport& report = result_.Report;
    // identity_ is the object that read_ was built over, so it holds what the read just gathered.
    // Kind stays empty for an identity of no known kind, and the test still asks for the serial
    // number.
    report.Identified = true;
    report.Identity = identity_;
    report.Kind = KindOfIdentity(identity_.DeviceType, identity_.DeviceVariant);
    return ChainAction::Send(kSerialStep, ReadRegisters(kSerialNumber));
  }

  void Finish(OperationEnd end, ChainResult) override
  {
    TransferReport& report = result_.Report;
    switch (end) {
    case OperationEnd::Completed:
      // For example, an unidentified device with exception code 2 gives ChainFailed, and one with
      // no code gives NoAnswer. An identified device gives Succeeded whether or not the serial
      // step answered.
      report.Outcome = report.Identified     ? TransferOutcome::Succeeded
                       : report.ExceptionCode ? TransferOutcome::ChainFailed
                                              : TransferOutcome::NoAnswer;
      break;
    case OperationEnd::NoAnswer:
      // The serial number is a courtesy: the identity counts.
      report.Outcome = report.Identified ? TransferOutcome::Succeeded : TransferOutcome::NoAnswer;
      break;
    case OperationEnd::PortFailed:
      report.Outcome = TransferOutcome::NoPort;
      break;
    case OperationEnd::Cancelled:
      report.Outcome = TransferOutcome::Cancelled;
      break;
    }
    if (done_)
      done_(result_);
  }

  // Uses the same overall bound as device detection.
  int GuardMs() const override { return kDetectGuardMs; }

private:
  DeviceIdentity& identity_;
  IdentityRead read_;
  std::function<void(const ConnectionTestResult&)> done_;
  ConnectionTestResult result_;
};

std::string KindText(const TransferReport& report)
{
  // An unknown kind is described by the rejection status text of its identity instead of a type
  // name.
  if (!report.Kind)
    return LoadStatusText(RejectionStatus(report.Identity), " ");
  const std::string language = AppLocalizer().Language();
  return "KV " + std::string(TypeNumberOf(*report.Kind)) + " " +
         std::string(DeviceDescription(*report.Kind, language));
}

} // namespace

std::unique_ptr<LinkOperation> MakeConnectionTestOperation(DeviceIdentity& identity,
                                                           std::function<void(const ConnectionTestResult&)> done)
{
  return std::make_unique<ConnectionTestOperation>(identity, std::move(done));
}

std::string ConnectionTestText(const ConnectionTestResult& result, const std::string& port)
{
  const TransferReport& report = result.Report;
  if (!report.Succeeded())
    return LinkFailureText(report, port);
  // The lines, in order: device found on the port, type, firmware, then the serial number only
  // when the device told it.
  std::string text = FormatText(Tr(rs::linkcheck::rsgeraetgefunden), {port});
  text += "\n" + FormatText(Tr(rs::linkcheck::rstyp), {KindText(report)});
  text += "\n" + FormatText(Tr(rs::linkcheck::rsfirmware), {VersionText(report.Identity.FirmwareVersion)});
  if (result.SerialNumber)
    text += "\n" + FormatText(Tr(rs::linkcheck::rsseriennummer), {std::to_string(*result.SerialNumber)});
  return text;
}

} // namespace parmix
