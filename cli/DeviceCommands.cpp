#include "DeviceCommands.h"

#include "DeviceSession.h"
#include "DipWord.h"
#include "FileCommands.h"
#include "Helpers.h"
#include "ModbusLink.h"
#include "PortList.h"
#include "RecordJson.h"
#include "SettingsCheck.h"
#include "TextView.h"
#include "dataset/DataSetFile.h"
#include "device/LoadStatusText.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QFileInfo>

#include <cstdio>
#include <ostream>

namespace parmix::cli {
namespace {

// A port the system does not list (a pseudo-terminal) is still usable when its file exists.
bool PreparePort(ModbusLink& link, const std::string& port, std::ostream& err)
{
  if (port.empty()) {
    err << "--port P is needed\n";
    return false;
  }
  const QString name = QString::fromStdString(port);
  if (!IsPortPresent(name))
    AddExtraPort(name);
  link.master().SetPortName(port);
  return true;
}

// Why a transfer failed, as the user should read it.
std::string FailureText(const ModbusLink& link, TransferOutcome outcome, int loadStatus)
{
  const std::string& portError = link.master().lastError();
  if ((outcome == TransferOutcome::NoPort || outcome == TransferOutcome::NoAnswer) && !portError.empty())
    return portError;
  if (outcome == TransferOutcome::Rejected)
    return LoadStatusText(loadStatus, "\n");
  return LoadStatusText(1, "\n");
}

void PrintIdentity(const DeviceIdentity& id, std::optional<DeviceKind> kind, bool json, std::ostream& out)
{
  const std::string kindText = kind ? std::string(TypeNumberOf(*kind)) : std::string();
  if (json) {
    out << "{\n  \"DeviceType\": " << int(id.DeviceType) << ",\n  \"DeviceVariant\": " << int(id.DeviceVariant)
        << ",\n  \"DeviceCodeHigh\": " << int(id.DeviceCodeHigh) << ",\n  \"DeviceCodeLow\": " << int(id.DeviceCodeLow)
        << ",\n  \"FirmwareVersion\": " << id.FirmwareVersion
        << ",\n  \"FirmwareText\": " << JsonString(VersionText(id.FirmwareVersion))
        << ",\n  \"DevicePcMode\": " << int(id.DevicePcMode) << ",\n  \"kind\": "
        << (kind ? JsonString(kindText) : std::string("null")) << "\n}\n";
    return;
  }
  char firmware[8];
  std::snprintf(firmware, sizeof firmware, "0x%04X", id.FirmwareVersion);
  out << "DeviceType:      " << int(id.DeviceType) << "\n"
      << "DeviceVariant:   " << int(id.DeviceVariant) << "\n"
      << "DeviceCodeHigh:  " << int(id.DeviceCodeHigh) << "\n"
      << "DeviceCodeLow:   " << int(id.DeviceCodeLow) << "\n"
      << "FirmwareVersion: " << firmware << " (" << VersionText(id.FirmwareVersion) << ")\n"
      << "DevicePcMode:    " << int(id.DevicePcMode) << "\n";
  if (kind)
    out << "Kind:            " << kindText << " " << DeviceNames(*kind).ModelName << "\n";
  else
    out << "Kind:            none of this program's kinds\n";
}

} // namespace

int PortsCommand(const CliArguments&, std::ostream& out, std::ostream&)
{
  for (const QString& name : SerialPortNames())
    out << name.toStdString() << "\n";
  return 0;
}

int DetectCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  DeviceSession session(link);
  const bool answered = session.DetectDevice();
  link.master().ClosePort();
  if (!answered) {
    err << FailureText(link, TransferOutcome::NoAnswer, 1) << "\n";
    return 1;
  }
  PrintIdentity(session.Identity(), session.MatchingKind(), args.Json, out);
  return 0;
}

int ReadCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  DeviceSession session(link);
  std::optional<DeviceKind> kind = KindOfTypeNumber(args.Kind);
  if (!kind) { // auto: the kind the device names
    if (!session.DetectDevice()) {
      err << FailureText(link, TransferOutcome::NoAnswer, 1) << "\n";
      return 1;
    }
    kind = session.MatchingKind();
    if (!kind) {
      err << LoadStatusText(RejectionStatus(session.Identity()), "\n") << "\n";
      return 1;
    }
  }
  TDeviceParams params = DefaultParams(*kind);
  const TransferOutcome outcome = session.ReadDevice(*kind, params);
  link.master().ClosePort();
  if (outcome != TransferOutcome::Succeeded) {
    err << FailureText(link, outcome, params.LoadStatus) << "\n";
    return 1;
  }
  if (!args.Output.empty()) {
    const DataSetStatus status = WriteDataSet(args.Output, params, *kind);
    if (status != DataSetStatus::Ok) {
      err << Tr(DataSetMessage(status, *kind)) << "\n";
      return 1;
    }
  }
  const std::uint32_t dipWord = ComputeDipWord(*kind, DipInputsOf(params, *kind, ShownBlock(params)));
  if (args.Json)
    out << RecordToJson(params, *kind, dipWord, JsonFields::WholeRecord);
  else if (args.Output.empty())
    out << RecordText(params, *kind, CliProtocolOptions(args));
  return 0;
}

int WriteCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (args.Positional.size() != 1) {
    err << "write needs --port P and one FILE\n";
    return 2;
  }
  StoredDataSet stored = ReadStoredDataSet(args.Positional[0]);
  if (stored.Status != DataSetStatus::Ok) {
    err << Tr(stored.Message) << "\n";
    return 1;
  }
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  DeviceSession session(link);
  if (!session.DetectDevice()) {
    err << FailureText(link, TransferOutcome::NoAnswer, 1) << "\n";
    return 1;
  }
  if (!IsAcceptedBy(stored.Kind, session.Identity())) {
    err << LoadStatusText(RejectionStatus(session.Identity()), "\n") << "\n";
    return 1;
  }
  // The requests depend on the firmware of the device that is written, not of the one the file came from.
  TDeviceParams params = stored.Params;
  params.Firmware = session.Identity().FirmwareVersion;
  const auto problems = CheckSettings(params, stored.Kind);
  if (!problems.empty() && !args.Force) {
    for (const SettingsProblem& p : problems)
      err << p.Field << ": " << p.Message << "\n";
    err << "Nothing was written (--force writes these values anyway).\n";
    return 1;
  }
  bool dipMode = false;
  const TransferOutcome outcome = session.WriteDevice(stored.Kind, params, [&] {
    dipMode = true;
    err << Tr(rs::kv73000::rsdiedipschalt) << "\n";
  });
  link.master().ClosePort();
  if (outcome != TransferOutcome::Succeeded) {
    err << FailureText(link, outcome, RejectionStatus(session.Identity())) << "\n";
    return 1;
  }
  out << (dipMode ? "Only the tag was written.\n" : "Written.\n");
  return 0;
}

} // namespace parmix::cli
