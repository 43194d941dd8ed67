#include "BatchDevice.h"

#include "CliPort.h"
#include "ModbusLink.h"
#include "RunToEnd.h"
#include "SettingsCheck.h"
#include "device/BigEndian.h"
#include "device/Identity.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "session/DeviceOperations.h"
#include "session/LinkFailureText.h"
#include "session/LinkOperation.h"
#include "session/WriteStateText.h"

#include <QEventLoop>

#include <functional>

namespace parmix::cli {
namespace {

// The identity registers, then the serial number: all a run needs to know of a device before it
// writes, in two requests (the write reads the whole identity itself before it writes).
class IdentityAndSerial : public LinkOperation {
public:
  explicit IdentityAndSerial(std::function<void(std::optional<AttachedDevice>)> done) : done_(std::move(done)) {}

  ChainAction Begin() override { return StartIdentityRead(); }

  ChainAction OnAnswer(int step, const ResponseFrame& answer) override
  {
    if (step == kSerialStep) {
      const std::uint8_t* bytes = answer.RegisterBytes(kSerialNumber);
      if (bytes == nullptr)
        return ChainAction::Fail();
      serial_ = GetU32(bytes);
      return ChainAction::Finish();
    }
    // Only the first step of the identity read: the type and variant registers.
    if (HandleIdentityResponse(step, answer, identity_).Result == ChainResult::Failed)
      return ChainAction::Fail();
    return ChainAction::Send(kSerialStep, ReadRegisters(kSerialNumber));
  }

  void Finish(OperationEnd end, ChainResult result) override
  {
    std::optional<AttachedDevice> device;
    if (end == OperationEnd::Completed && result == ChainResult::Done)
      if (const auto kind = KindOfIdentity(identity_.DeviceType, identity_.DeviceVariant))
        device = AttachedDevice{*kind, serial_};
    done_(device);
  }

  int GuardMs() const override { return kDetectGuardMs; }

private:
  static constexpr int kSerialStep = 100; // after the identity read's steps
  std::function<void(std::optional<AttachedDevice>)> done_;
  DeviceIdentity identity_;
  std::uint32_t serial_ = 0;
};

} // namespace

std::optional<AttachedDevice> ReadAttachedDevice(const std::string& port)
{
  ModbusLink link;
  SetCliPortName(link, port);
  QEventLoop loop;
  bool finished = false;
  std::optional<AttachedDevice> device;
  const bool started = link.session().Start(std::make_unique<IdentityAndSerial>([&](std::optional<AttachedDevice> d) {
    device = d;
    finished = true;
    loop.quit();
  }));
  if (started && !finished)
    loop.exec();
  link.master().ClosePort();
  return device;
}

PointWrite WritePoint(const std::string& port, DeviceKind kind, const TDeviceParams& params)
{
  ModbusLink link;
  SetCliPortName(link, port);
  std::string refusal;
  // The sheet was checked against the kind's defaults; the device's own firmware decides now.
  const auto approve = [&](const TDeviceParams& sent) {
    for (const SettingsProblem& p : CheckSettings(sent, kind))
      refusal += (refusal.empty() ? "" : "; ") + p.Field + ": " + p.Message;
    return refusal.empty();
  };
  TransferReport report = WriteToEnd(link, kind, params, {}, approve, WriteVerify{true, {}});
  TakeLinkState(report, link.master());
  link.master().ClosePort();
  PointWrite result;
  result.Written = report.Verified ? report.Params : params;
  if (report.Outcome == TransferOutcome::Refused) {
    result.Text = refusal + "\n" + Tr(rs::link::rsnichtsgeschrieben);
  } else if (report.Succeeded() && report.DipMode) {
    // Only the tag reached the device: the point's configuration is not in it, as parmix-cli write
    // says with its own status. The point failed, and the record says so.
    result.State = PointState::Failed;
    result.Text = Tr(rs::batch::rsnurkennung);
  } else if (report.Succeeded()) {
    result.State = report.Verified ? PointState::Verified : PointState::Written;
    result.Text = Tr(report.Verified ? rs::verify::rsgeprueft : rs::verify::rsgeschrieben);
  } else {
    result.State = report.Unverified() ? PointState::Written : PointState::Failed;
    result.Text = LinkFailureText(report, port);
    if (const std::string state = WriteStateText(report); !state.empty())
      result.Text += "\n" + state;
  }
  result.Entry = WriteEntryOf(report, params, std::nullopt, result.Text);
  if (result.Entry && result.State == PointState::Failed) {
    result.Entry->Succeeded = false;
    result.Entry->Outcome = result.Text;
  }
  return result;
}

} // namespace parmix::cli
