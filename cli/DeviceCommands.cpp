#include "DeviceCommands.h"

#include "CliPort.h"
#include "CliTrace.h"
#include "CommissioningRecorder.h"

#include "DipWord.h"
#include "JsonObject.h"
#include "FileCommands.h"
#include "Helpers.h"
#include "ModbusLink.h"
#include "RecordDocument.h"
#include "StandardStreams.h"
#include "SettingsCheck.h"
#include "TextView.h"
#include "dataset/DataSetFile.h"
#include "modbus/FunctionCodes.h"
#include "dataset/FileAccess.h"
#include "device/LoadStatusText.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "record/WriteEntry.h"
#include "RunToEnd.h"
#include "session/LinkFailureText.h"
#include "session/WriteStateText.h"
#include "session/PortErrorMessage.h"

#include <QFileInfo>

#include <cstdio>
#include <ostream>

namespace parmix::cli {
namespace {

bool PreparePort(ModbusLink& link, const std::string& port, std::ostream& err)
{
  if (port.empty()) {
    err << "--port P is needed\n";
    return false;
  }
  SetCliPortName(link, port);
  return true;
}

std::string ModelText(DeviceKind kind) { return "KV " + std::string(TypeNumberOf(kind)); }

// "5150-5157, 5100-5106": the registers of the write requests the device confirmed, in order.
std::string RegisterList(const std::vector<ModbusRequest>& requests)
{
  std::string list;
  for (const ModbusRequest& r : requests) {
    if (r.Data.size() < 4)
      continue;
    const int first = (r.Data[0] << 8) | r.Data[1];
    const int count = r.Function == kWriteMultipleRegisters ? ((r.Data[2] << 8) | r.Data[3]) : 1;
    list += (list.empty() ? "" : ", ") + std::to_string(first);
    if (count > 1)
      list += "-" + std::to_string(first + count - 1);
  }
  return list.empty() ? Tr(rs::cli::rskeineregister) : list;
}

// A device of another of this program's kinds is named rather than called unknown: against the
// file's kind for a write, against --kind for a read.
std::optional<std::string> KindMismatchText(const TransferReport& report, DeviceKind asked, bool forFile)
{
  if (report.Outcome != TransferOutcome::Rejected || !report.Identified || report.LoadStatus != 0)
    return std::nullopt;
  const auto found = KindOfIdentity(report.Identity.DeviceType, report.Identity.DeviceVariant);
  if (!found || *found == asked)
    return std::nullopt;
  return FormatText(Tr(forFile ? rs::cli::rsdateifuerandere : rs::cli::rsgeraetnichtkind),
                    {ModelText(*found), ModelText(asked)});
}

// Why a transfer failed, as the user should read it: the transfer window's words (the port's
// failure, or what the line brought back and what to check); and for a write that stopped
// part-way, that the device may hold part of the new settings.
std::string FailureText(const ModbusLink& link, const TransferReport& report)
{
  TransferReport ended = report;
  TakeLinkState(ended, link.master());
  std::string text = LinkFailureText(ended, link.master().PortName());
  if (report.PartialWrite()) // which registers the device confirmed, for support
    text += "\n" + FormatText(Tr(rs::cli::rsbestaetigteregister), {RegisterList(report.ConfirmedWrites)});
  if (const std::string holds = WriteStateText(report); !holds.empty())
    text += "\n" + holds;
  return text;
}

// Keeps a write that reached the device in the commissioning record; a record that cannot take it is
// a warning, the write's own outcome stands.
void RecordWrite(const CliArguments& args, const TransferReport& report, const StoredDataSet& stored,
                 const ModbusLink& link, std::ostream& err)
{
  const std::optional<WriteEntryParts> parts = WriteEntryOf(report, stored.Params, std::nullopt, FailureText(link, report));
  if (!parts)
    return;
  CommissioningRecorder recorder(QString::fromStdString(args.Db));
  const RecordResult kept = recorder.Record(RecordOperation::Write, parts->Succeeded, parts->Outcome, args.Port,
                                               stored.Kind, nullptr, parts->After ? &*parts->After : nullptr);
  if (!kept.Message.empty())
    err << kept.Message << "\n";
}

// The identity in words: the kind by its name, the firmware as the device window shows it, the
// mode the device works in; the numbers in brackets for support.
void PrintIdentity(const DeviceIdentity& id, std::optional<DeviceKind> kind, bool json, std::ostream& out)
{
  if (json) {
    out << JsonObject().Number("format", kJsonFormat).Members(IdentityObject(id)).Write() << "\n";
    return;
  }
  char firmware[8];
  std::snprintf(firmware, sizeof firmware, "0x%04X", id.FirmwareVersion);
  const ResourceString mode = id.PcModeRefused ? rs::cli::rsmodusunbekannt
                              : id.DevicePcMode != 0 ? rs::cli::rspcmodus
                                                     : rs::cli::rsdipschaltermodus;
  out << "Kind:            "
      << (kind ? ModelText(*kind) + " " + std::string(DeviceNames(*kind).ModelName) : Tr(rs::cli::rsfremdesgeraet))
      << " (DeviceType " << int(id.DeviceType) << ", DeviceVariant " << int(id.DeviceVariant) << ")\n"
      << "Firmware:        " << VersionText(id.FirmwareVersion) << " (" << firmware << ")\n"
      << "Mode:            " << Tr(mode) << " (DevicePcMode " << int(id.DevicePcMode) << ")\n"
      << "Device code:     " << int(id.DeviceCodeHigh) << "/" << int(id.DeviceCodeLow)
      << " (DeviceCodeHigh/DeviceCodeLow)\n";
}

} // namespace

int DetectCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  CliTrace trace;
  if (!trace.Start(link, args.Trace, args.TraceFile, err))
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
  if (identity.PcModeRefused)
    err << Tr(rs::cli::rsmodusunbestaetigt) << "\n";
  return 0;
}

int ReadCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  CliTrace trace;
  if (!trace.Start(link, args.Trace, args.TraceFile, err))
    return 2;
  // One identity read serves both: the kind (auto: the one the device names) and the chain.
  const std::optional<DeviceKind> asked = KindOfTypeNumber(args.Kind);
  const TDeviceParams start = DefaultParams(asked.value_or(DeviceKind::Universal));
  const TransferReport report = ReadToEnd(link, asked, start);
  link.master().ClosePort();
  if (!report.Succeeded() || !report.Kind) {
    const auto mismatch = asked ? KindMismatchText(report, *asked, false) : std::nullopt;
    err << mismatch.value_or(FailureText(link, report)) << "\n";
    return 1;
  }
  const DeviceKind kind = *report.Kind;
  const TDeviceParams& params = report.Params;
  // Notes go to stderr, so that stdout stays the record (text or JSON) alone.
  if (ShownBlock(params) == RecordBlock::Dip) {
    err << Tr(rs::cli::rsdipmodus) << "\n";
    if (!args.Output.empty())
      err << Tr(rs::cli::rsdipspeichert) << "\n";
  }
  if (IsStandardStream(args.Output)) {
    if (args.Json) {
      err << UsageErrorText("-o - and --json both write to standard output", "read");
      return 2;
    }
    return WriteDataSetTo(out, params, kind, err) ? 0 : 1;
  }
  if (!args.Output.empty()) {
    std::string reason;
    const DataSetStatus status = WriteDataSet(args.Output, params, kind, &reason);
    if (status != DataSetStatus::Ok) {
      err << DataSetFailureText(status, kind, args.Output, reason) << "\n";
      return 1;
    }
    (args.Json ? err : out) << FormatText(Tr(rs::cli::rsgespeichert), {args.Output, ModelText(kind)}) << "\n";
  }
  if (args.Json)
    out << RecordObject(params, kind, &report.Identity).Write() << "\n";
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
  StoredDataSet stored = ReadDataSetArgument(args.Positional[0]);
  if (stored.Status != DataSetStatus::Ok) {
    err << Tr(stored.Message);
    if (!stored.Reason.empty())
      err << "\n" << ArgumentText(args.Positional[0]) << ": " << stored.Reason;
    err << "\n";
    return 1;
  }
  ModbusLink link;
  if (!PreparePort(link, args.Port, err))
    return 2;
  CliTrace trace;
  if (!trace.Start(link, args.Trace, args.TraceFile, err))
    return 2;
  // The settings are checked against the firmware of the device written, once its identity is read.
  const auto approve = [&](const TDeviceParams& params) {
    const auto problems = CheckSettings(params, stored.Kind);
    if (problems.empty() || args.Force)
      return true;
    for (const SettingsProblem& p : problems)
      err << p.Field << ": " << p.Message << "\n";
    err << Tr(rs::cli::rsnichtsgeschrieben) << "\n";
    return false;
  };
  const auto dipNotice = [&] { err << Tr(rs::kv73000::rsdiedipschalt) << "\n"; };
  const TransferReport report =
      WriteToEnd(link, stored.Kind, stored.Params, dipNotice, approve, WriteVerify{!args.NoVerify, {}});
  link.master().ClosePort();
  RecordWrite(args, report, stored, link, err);
  if (report.Outcome == TransferOutcome::Refused)
    return 1;
  if (report.Identified && report.Identity.PcModeRefused)
    err << Tr(rs::cli::rsmodusunbestaetigt) << "\n";
  if (!report.Succeeded()) {
    err << KindMismatchText(report, stored.Kind, true).value_or(FailureText(link, report)) << "\n";
    return 1;
  }
  if (report.DipMode) {
    err << Tr(rs::cli::rsnurkennung) << "\n";
    return kExitTagOnly;
  }
  out << Tr(rs::cli::rsgeschrieben) << "\n";
  if (report.Verified)
    out << Tr(rs::verify::rsgeprueft) << "\n";
  return 0;
}

} // namespace parmix::cli
