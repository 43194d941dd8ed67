#include "DeviceCommands.h"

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
#include "RunToEnd.h"
#include "session/PortErrorMessage.h"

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
  link.master().SetPortName(port);
  return true;
}

// Why a transfer failed, as the user should read it: the port's failure in the user's language,
// or the transfer window's text; and for a write that stopped part-way, that the device may hold
// part of the new settings.
std::string FailureText(const ModbusLink& link, const TransferReport& report)
{
  std::string text;
  const LinkError& portError = link.master().lastError();
  if ((report.Outcome == TransferOutcome::NoPort || report.Outcome == TransferOutcome::NoAnswer) && !portError.empty())
    text = PortErrorMessage(portError);
  else if (report.Outcome == TransferOutcome::Cancelled)
    text = Tr(rs::link::rsabgebrochen);
  else
    text = LoadStatusText(report.Outcome == TransferOutcome::Rejected ? report.LoadStatus : 1, "\n");
  if (report.PartialWrite())
    text += "\n" + Tr(rs::link::rsteilweisegeschrieben);
  return text;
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
  const bool answered = DetectToEnd(link);
  link.master().ClosePort();
  const DeviceIdentity& identity = link.session().Identity();
  if (!answered) {
    TransferReport failed;
    err << FailureText(link, failed) << "\n";
    return 1;
  }
  PrintIdentity(identity, KindOfIdentity(identity.DeviceType, identity.DeviceVariant), args.Json, out);
  return 0;
}

int ReadCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  // One identity read serves both: the kind (auto: the one the device names) and the chain.
  const std::optional<DeviceKind> asked = KindOfTypeNumber(args.Kind);
  const TDeviceParams start = DefaultParams(asked.value_or(DeviceKind::Universal));
  const TransferReport report = ReadToEnd(link, asked, start);
  link.master().ClosePort();
  if (!report.Succeeded() || !report.Kind) {
    err << FailureText(link, report) << "\n";
    return 1;
  }
  const DeviceKind kind = *report.Kind;
  const TDeviceParams& params = report.Params;
  if (!args.Output.empty()) {
    const DataSetStatus status = WriteDataSet(args.Output, params, kind);
    if (status != DataSetStatus::Ok) {
      err << Tr(DataSetMessage(status, kind)) << "\n";
      return 1;
    }
  }
  const std::uint32_t dipWord = ComputeDipWord(kind, DipInputsOf(params, kind, ShownBlock(params)));
  if (args.Json)
    out << RecordToJson(params, kind, dipWord, JsonFields::WholeRecord);
  else if (args.Output.empty())
    out << RecordText(params, kind, CliProtocolOptions(args));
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
  // The settings are checked against the firmware of the device written, once its identity is read.
  const auto approve = [&](const TDeviceParams& params) {
    const auto problems = CheckSettings(params, stored.Kind);
    if (problems.empty() || args.Force)
      return true;
    for (const SettingsProblem& p : problems)
      err << p.Field << ": " << p.Message << "\n";
    err << "Nothing was written (--force writes these values anyway).\n";
    return false;
  };
  const auto dipNotice = [&] { err << Tr(rs::kv73000::rsdiedipschalt) << "\n"; };
  const TransferReport report = WriteToEnd(link, stored.Kind, stored.Params, dipNotice, approve);
  link.master().ClosePort();
  if (report.Outcome == TransferOutcome::Refused)
    return 1;
  if (!report.Succeeded()) {
    err << FailureText(link, report) << "\n";
    return 1;
  }
  out << (report.DipMode ? "Only the tag was written.\n" : "Written.\n");
  return 0;
}

} // namespace parmix::cli
