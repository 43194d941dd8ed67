#include "FileCommands.h"

#include "EnteredNumber.h"
#include "RecordFields.h"
#include "RecordDocument.h"
#include "RecordJson.h"
#include "StandardStreams.h"
#include "sensors/SensorCatalogue.h"
#include "SettingsCheck.h"
#include "TextView.h"
#include "dataset/DataSetEdit.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <algorithm>
#include <ostream>
#include <span>

namespace parmix::cli {
namespace {

// How a file's messages start: nothing when the command names one file, its path when it names
// several, so that each message says which file it is about.
std::string MessagePrefix(const std::string& path, bool several) { return several ? ArgumentText(path) + ": " : ""; }

// Reads FILE ("-": standard input); prints the reader's message and returns nullopt when it rejects
// the file.
std::optional<StoredDataSet> ReadFileArgument(const std::string& path, const std::string& prefix, std::ostream& err)
{
  StoredDataSet stored = ReadDataSetArgument(path);
  if (stored.Status != DataSetStatus::Ok) {
    err << prefix << Tr(stored.Message);
    if (!stored.Reason.empty())
      err << "\n" << ArgumentText(path) << ": " << stored.Reason;
    err << "\n";
    return std::nullopt;
  }
  return stored;
}

// Writes the data set; on failure says which file and why, after the window's message.
bool WriteFileArgument(const std::string& path, const TDeviceParams& params, DeviceKind kind, std::ostream& err,
                       const std::string& prefix = {})
{
  std::string reason;
  const DataSetStatus status = WriteDataSet(path, params, kind, &reason);
  if (status == DataSetStatus::Ok)
    return true;
  err << prefix << DataSetFailureText(status, kind, path, reason) << "\n";
  return false;
}

// The JSON object of one of several files: the record's members after "file", its path.
std::string JsonWithFile(const std::string& recordJson, const std::string& path)
{
  std::string json = recordJson;
  json.insert(json.find('{') + 1, "\n  \"file\": " + JsonString(IsStandardStream(path) ? path : PathText(path)) + ",");
  while (!json.empty() && json.back() == '\n')
    json.pop_back();
  return json;
}

// The assignments of a set command line: from the first argument after the first file that holds
// '='. The arguments before it are the files.
std::vector<std::string>::const_iterator FirstAssignment(const std::vector<std::string>& positional)
{
  if (positional.empty())
    return positional.end();
  return std::find_if(positional.begin() + 1, positional.end(),
                      [](const std::string& a) { return a.find('=') != std::string::npos; });
}

// set on one file; the exit status of that file alone.
int SetFile(const std::string& path, std::span<const std::string> assignments, bool force, bool several,
            std::ostream& out, std::ostream& err)
{
  const std::string prefix = MessagePrefix(path, several);
  const auto stored = ReadFileArgument(path, prefix, err);
  if (!stored)
    return 1;
  const DataSetEdit edit = EditDataSet(*stored, assignments, force);
  for (const std::string& problem : edit.Problems)
    err << prefix << problem << "\n";
  if (edit.Status == EditStatus::Malformed)
    return 2;
  if (edit.Status == EditStatus::Refused) {
    err << prefix << Tr(rs::cli::rsnichtsgeschrieben) << "\n";
    return 1;
  }
  for (const std::string& warning : edit.Warnings)
    err << prefix << "warning: " << warning << "\n";
  if (IsStandardStream(path)) // a filter: the changed data set goes to standard output
    return WriteDataSetTo(out, edit.Params, stored->Kind, err) ? 0 : 1;
  if (!WriteFileArgument(path, edit.Params, stored->Kind, err, prefix))
    return 1;
  out << path << "\n";
  return 0;
}

// Whether the assignments are malformed whatever the file: then a set of several files stops before
// it reads any, and says so once instead of once a file.
bool MalformedForEveryFile(std::span<const std::string> assignments, std::ostream& err)
{
  StoredDataSet probe;
  probe.Status = DataSetStatus::Ok;
  probe.Params = DefaultParams(probe.Kind);
  const DataSetEdit edit = EditDataSet(probe, assignments, true);
  if (edit.Status != EditStatus::Malformed)
    return false;
  for (const std::string& problem : edit.Problems)
    err << problem << "\n";
  return true;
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
  if (IsStandardStream(args.Output))
    return WriteDataSetTo(out, params, *kind, err) ? 0 : 1;
  if (!WriteFileArgument(args.Output, params, *kind, err))
    return 1;
  out << args.Output << "\n";
  return 0;
}

int ShowCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (args.Positional.empty()) {
    err << "show needs at least one FILE\n";
    return 2;
  }
  const bool several = args.Positional.size() > 1;
  int status = 0;
  std::size_t shown = 0;
  for (const std::string& path : args.Positional) {
    const auto stored = ReadFileArgument(path, MessagePrefix(path, several), err);
    if (!stored) {
      status = 1;
      continue;
    }
    if (args.Json) {
      const std::string json = RecordObject(stored->Params, stored->Kind, nullptr).Write() + "\n";
      // Several files are one JSON array, each object naming its file.
      out << (!several ? json : (shown == 0 ? "[\n" : ",\n") + JsonWithFile(json, path));
    } else {
      if (several)
        out << (shown == 0 ? "" : "\n") << "==> " << TerminalText(PathText(path)) << " <==\n";
      out << RecordText(stored->Params, stored->Kind, CliProtocolOptions(args));
    }
    ++shown;
  }
  if (several && args.Json)
    out << (shown == 0 ? "[]\n" : "\n]\n");
  return status;
}

int SetCommand(const CliArguments& args, std::ostream& out, std::ostream& err)
{
  if (args.Positional.size() < 2) {
    err << "set needs FILE and at least one Field=Value\n";
    return 2;
  }
  auto firstAssignment = FirstAssignment(args.Positional);
  // Without any Field=Value, what follows the first file is a malformed assignment, as with one file.
  if (firstAssignment == args.Positional.end())
    firstAssignment = args.Positional.begin() + 1;
  const std::span<const std::string> files(args.Positional.begin(), firstAssignment);
  const std::span<const std::string> assignments(firstAssignment, args.Positional.end());
  const bool several = files.size() > 1;
  if (several && MalformedForEveryFile(assignments, err))
    return 2;
  int status = 0;
  for (const std::string& path : files)
    status = std::max(status, SetFile(path, assignments, args.Force, several, out, err));
  return status;
}

} // namespace parmix::cli
