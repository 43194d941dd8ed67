#include "FileCommands.h"

#include "DipWord.h"
#include "RecordFields.h"
#include "RecordJson.h"
#include "SensorCatalogue.h"
#include "SettingsCheck.h"
#include "TextView.h"
#include "dataset/DataSetFile.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"

#include <algorithm>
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
    err << Tr(stored.Message) << "\n";
    return std::nullopt;
  }
  return stored;
}

bool SameProblem(const SettingsProblem& a, const SettingsProblem& b) { return a.Field == b.Field && a.Message == b.Message; }

} // namespace

ProtocolOptions CliProtocolOptions(const CliArguments& args)
{
  ProtocolOptions options;
  options.Language = args.Language;
  options.Unit = TempUnit::Celsius;
  options.DecimalSeparator = args.Language == "de" ? ',' : '.';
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
  const DataSetStatus status = WriteDataSet(args.Output, params, *kind);
  if (status != DataSetStatus::Ok) {
    err << Tr(DataSetMessage(status, *kind)) << "\n";
    return 1;
  }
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
  auto stored = ReadFileArgument(path, err);
  if (!stored)
    return 1;
  TDeviceParams params = stored->Params;
  for (std::size_t i = 1; i < args.Positional.size(); ++i) {
    const std::string& assignment = args.Positional[i];
    const std::size_t eq = assignment.find('=');
    const RecordField* field = eq == std::string::npos ? nullptr : FindRecordField(assignment.substr(0, eq));
    if (field == nullptr) {
      err << "\"" << assignment << "\": expected Field=Value with a field name of the record (see --help)\n";
      return 1;
    }
    if (!field->InDataSetFile) {
      err << field->Name << " is not stored in data-set files\n";
      return 1;
    }
    const std::string problem = SetField(params, *field, assignment.substr(eq + 1));
    if (!problem.empty()) {
      err << field->Name << " " << problem << "\n";
      return 1;
    }
  }
  // Refuse what the change makes invalid; problems the file already had are not the user's doing.
  const std::vector<SettingsProblem> before = CheckSettings(stored->Params, stored->Kind);
  std::vector<SettingsProblem> added;
  for (const SettingsProblem& p : CheckSettings(params, stored->Kind))
    if (std::none_of(before.begin(), before.end(), [&](const SettingsProblem& b) { return SameProblem(p, b); }))
      added.push_back(p);
  if (!added.empty() && !args.Force) {
    for (const SettingsProblem& p : added)
      err << p.Field << ": " << p.Message << "\n";
    err << "Nothing was written (--force writes these values anyway).\n";
    return 1;
  }
  const DataSetStatus status = WriteDataSet(path, params, stored->Kind);
  if (status != DataSetStatus::Ok) {
    err << Tr(DataSetMessage(status, stored->Kind)) << "\n";
    return 1;
  }
  out << path << "\n";
  return 0;
}

} // namespace parmix::cli
