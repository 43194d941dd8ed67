#include "FileCommands.h"

#include "DipWord.h"
#include "EnteredNumber.h"
#include "RecordFields.h"
#include "RecordJson.h"
#include "sensors/SensorCatalogue.h"
#include "SettingsCheck.h"
#include "TextView.h"
#include "dataset/DataSetEdit.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <ostream>

namespace parmix::cli {
namespace {

std::uint32_t DipWordOf(const TDeviceParams& params, DeviceKind kind)
{
  return ComputeDipWord(kind, DipInputsOf(params, kind, ShownBlock(params)));
}

// Reads FILE; prints the reader's message and returns nullopt when it rejects the file.
std::optional<StoredDataSet> ReadFileArgument(const std::string& path, std::ostream& err)
{
  StoredDataSet stored = ReadStoredDataSet(path);
  if (stored.Status != DataSetStatus::Ok) {
    err << Tr(stored.Message);
    if (!stored.Reason.empty())
      err << "\n" << PathText(path) << ": " << stored.Reason;
    err << "\n";
    return std::nullopt;
  }
  return stored;
}

// Writes the data set; on failure says which file and why, after the window's message.
bool WriteFileArgument(const std::string& path, const TDeviceParams& params, DeviceKind kind, std::ostream& err)
{
  std::string reason;
  const DataSetStatus status = WriteDataSet(path, params, kind, &reason);
  if (status == DataSetStatus::Ok)
    return true;
  err << DataSetFailureText(status, kind, path, reason) << "\n";
  return false;
}

} // namespace

ProtocolOptions CliProtocolOptions(const CliArguments& args)
{
  ProtocolOptions options;
  options.Language = args.Language;
  options.Unit = TempUnit::Celsius;
  options.DecimalSeparator = DecimalSeparatorOfLanguage(args.Language);
  return options;
}

int NewCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  const auto kind = KindOfTypeNumber(args.Kind);
  if (!kind || args.Output.empty() || !args.Positional.empty()) {
    err << "new needs --kind 73000|73200|73800 and -o FILE\n";
    return 2;
  }
  TDeviceParams params = DefaultParams(*kind);
  // The window starts on the first sensor of its list; for the thermocouple transmitter that is
  // type K, as the default sensor code 0 is no thermocouple code.
  params.Sensor = CatalogueOf(*kind).front().Code;
  if (!WriteFileArgument(args.Output, params, *kind, err))
    return 1;
  out << args.Output << "\n";
  return 0;
}

int ShowCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (args.Positional.size() != 1) {
    err << "show needs one FILE\n";
    return 2;
  }
  const auto stored = ReadFileArgument(args.Positional[0], err);
  if (!stored)
    return 1;
  if (args.Json)
    out << RecordToJson(stored->Params, stored->Kind, DipWordOf(stored->Params, stored->Kind), JsonFields::DataSet);
  else
    out << RecordText(stored->Params, stored->Kind, CliProtocolOptions(args));
  return 0;
}

int SetCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (args.Positional.size() < 2) {
    err << "set needs FILE and at least one Field=Value\n";
    return 2;
  }
  const std::string& path = args.Positional[0];
  const auto stored = ReadFileArgument(path, err);
  if (!stored)
    return 1;
  const std::span<const std::string> assignments(args.Positional.begin() + 1, args.Positional.end());
  const DataSetEdit edit = EditDataSet(*stored, assignments, args.Force);
  for (const std::string& problem : edit.Problems)
    err << problem << "\n";
  if (edit.Status == EditStatus::Malformed)
    return 2;
  if (edit.Status == EditStatus::Refused) {
    err << Tr(rs::cli::rsnichtsgeschrieben) << "\n";
    return 1;
  }
  for (const std::string& warning : edit.Warnings)
    err << "warning: " << warning << "\n";
  if (!WriteFileArgument(path, edit.Params, stored->Kind, err))
    return 1;
  out << path << "\n";
  return 0;
}

} // namespace parmix::cli
