#include "BatchDevice.h"

#include "ModbusLink.h"
#include "RunToEnd.h"
#include "SettingsCheck.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "session/LinkFailureText.h"
#include "session/WriteStateText.h"

namespace parmix::cli {
namespace {

// A name without a folder is a file in the current folder, as for every other command.
void SetPort(ModbusLink& link, const std::string& port)
{
#ifdef Q_OS_WIN
  link.master().SetPortName(port);
#else
  link.master().SetPortName(port.find('/') == std::string::npos ? "./" + port : port);
#endif
}

} // namespace

std::optional<AttachedDevice> ReadAttachedDevice(const std::string& port)
{
  ModbusLink link;
  SetPort(link, port);
  const TransferReport report = ReadToEnd(link, std::nullopt, DefaultParams(DeviceKind::Universal));
  link.master().ClosePort();
  if (!report.Succeeded() || !report.Kind)
    return std::nullopt;
  return AttachedDevice{*report.Kind, report.Params.SerialNo, report.Params};
}

PointWrite WritePoint(const std::string& port, DeviceKind kind, const TDeviceParams& params)
{
  ModbusLink link;
  SetPort(link, port);
  std::string refusal;
  // The sheet was checked against the kind's defaults; the device's own firmware decides now.
  const auto approve = [&](const TDeviceParams& sent) {
    for (const SettingsProblem& p : CheckSettings(sent, kind))
      refusal += (refusal.empty() ? "" : "; ") + p.Field + ": " + p.Message;
    return refusal.empty();
  };
  TransferReport report = WriteToEnd(link, kind, params, {}, approve, WriteVerify{true, {}});
  PointWrite result;
  result.WriteStarted = report.WriteStarted;
  result.Written = report.Verified ? report.Params : params;
  if (report.Outcome == TransferOutcome::Refused) {
    result.Text = refusal + "\n" + Tr(rs::link::rsnichtsgeschrieben);
  } else if (report.Succeeded() && report.DipMode) {
    result.Text = Tr(rs::batch::rsnurkennung);
  } else if (report.Succeeded()) {
    result.State = report.Verified ? PointState::Verified : PointState::Written;
    result.Text = Tr(report.Verified ? rs::verify::rsgeprueft : rs::verify::rsgeschrieben);
  } else {
    TakeLinkState(report, link.master());
    result.State = report.Unverified() ? PointState::Written : PointState::Failed;
    result.Text = LinkFailureText(report, port);
    if (const std::string state = WriteStateText(report); !state.empty())
      result.Text += "\n" + state;
  }
  link.master().ClosePort();
  return result;
}

} // namespace parmix::cli
