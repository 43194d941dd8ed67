/*
 * Reads two sides, compares them field by field with CompareRecords and prints the result as text
 * or JSON. The first operand is always a file; the second side is another file, or the device on
 * the port when one is given. Any failure to read a side ends the command with kError before
 * anything is compared. A comparison that involves the device is also written to the commissioning
 * record, after the result has been printed.
 */
#include "DiffCommand.h"

#include "JsonObject.h"
#include "ModbusLink.h"
#include "RunToEnd.h"
#include "StandardStreams.h"
#include "CliPort.h"
#include "CommissioningRecorder.h"
#include "compare/ComparisonText.h"
#include "compare/DeviceComparison.h"
#include "record/CompareEntry.h"
#include "EnteredNumber.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "session/LinkFailureText.h"

#include <optional>
#include <ostream>
#include <variant>

namespace parmix::cli {
namespace {

// Exit statuses of diff: 0 when the sides match, 1 when they differ, 2 for usage errors and for
// sides that cannot be read.
constexpr int kEqual = 0;
constexpr int kDifferent = 1;
constexpr int kError = 2;

// One side of the comparison. Device decides the Source given to CompareRecords, the JSON "port"
// or "file" key, and whether the compare is recorded.
struct Side {
  std::string Name; // the file as messages name it, or the port
  bool Device = false;
  DeviceKind Kind = DeviceKind::Universal;
  TDeviceParams Params;
};

std::optional<Side> ReadFile(const std::string& path, std::ostream& err)
{
  StoredDataSet stored = ReadDataSetArgument(path);
  if (stored.Status != DataSetStatus::Ok) {
    err << ArgumentText(path) << ": " << Tr(stored.Message);
    if (!stored.Reason.empty())
      err << " (" << stored.Reason << ")";
    err << "\n";
    return std::nullopt;
  }
  return Side{ArgumentText(path), false, stored.Kind, std::move(stored.Params)};
}

// Passes nullopt as the kind with Universal defaults, so the kind comes from the device itself; a
// read that names no kind counts as a failure. TakeLinkState runs before LinkFailureText so the
// message reflects the port's final state.
std::optional<Side> ReadDevice(const std::string& port, std::ostream& err)
{
  ModbusLink link;
  SetCliPortName(link, port);
  TransferReport report = ReadToEnd(link, std::nullopt, DefaultParams(DeviceKind::Universal));
  link.master().ClosePort();
  if (!report.Succeeded() || !report.Kind) {
    TakeLinkState(report, link.master());
    err << FormatText(Tr(rs::compare::rskeingeraet), {port, LinkFailureText(report, link.master().PortName())}) << "\n";
    return std::nullopt;
  }
  return Side{port, true, *report.Kind, std::move(report.Params)};
}

ComparedRecord Compared(const Side& side)
{
  return {side.Params, side.Kind, side.Device ? ComparedRecord::Source::Device : ComparedRecord::Source::DataSet};
}

// Returns the JSON "reason" key for a left-out group. A value outside the four enumerators gives
// "".
const char* ReasonKey(LeftOutFields::Reason why)
{
  switch (why) {
  case LeftOutFields::Reason::Identity: return "identity";
  case LeftOutFields::Reason::DipBlock: return "dip";
  case LeftOutFields::Reason::KindLacks: return "kind";
  case LeftOutFields::Reason::FirmwareLacks: return "firmware";
  }
  return "";
}

// A value as the record holds it: numbers as numbers, texts as text, points as "X:Y,...".
JsonObject& Value(JsonObject& object, std::string_view key, const FieldValue& value)
{
  // Tries long long, then float, then string. Any other alternative, such as points, is written as
  // the text from FieldValueText.
  if (const auto* integer = std::get_if<long long>(&value))
    return object.Number(key, *integer);
  if (const auto* single = std::get_if<float>(&value))
    return object.Single(key, *single);
  if (const auto* text = std::get_if<std::string>(&value))
    return object.Text(key, *text);
  return object.Text(key, FieldValueText(value));
}

JsonObject SideObject(const Side& side)
{
  return JsonObject()
      .Text("source", side.Device ? "device" : "file")
      .Text(side.Device ? "port" : "file", side.Name)
      .Text("kind", TypeNumberOf(side.Kind));
}

// Each difference and each left-out group is first written to its own string, and these strings
// are then joined by JsonArray into the outer object.
void PrintJson(const Side& a, const Side& b, const DeviceComparison& c, std::ostream& out)
{
  std::vector<std::string> differences;
  for (const ComparedDifference& d : c.Differences) {
    JsonObject item;
    item.Text("field", d.Field->Name).Text("label", d.Label);
    Value(item, "a", d.Left);
    Value(item, "b", d.Right);
    differences.push_back(item.Text("aText", d.LeftText).Text("bText", d.RightText).Write(2));
  }
  std::vector<std::string> leftOut;
  for (const LeftOutFields& group : c.LeftOut) {
    std::vector<std::string> names;
    for (const RecordField* field : group.Fields)
      names.push_back("\"" + std::string(field->Name) + "\""); // record field names are plain identifiers
    leftOut.push_back(
        JsonObject().Text("reason", ReasonKey(group.Why)).Json("fields", JsonArray(names, 3)).Text("text", group.Text).Write(2));
  }
  out << JsonObject()
             .Number("format", kJsonFormat)
             .Json("a", SideObject(a).Write(1))
             .Json("b", SideObject(b).Write(1))
             .Bool("equal", c.Equal())
             .Bool("kindsDiffer", c.KindsDiffer)
             .Json("differences", JsonArray(differences, 1))
             .Json("leftOut", JsonArray(leftOut, 1))
             .Write()
      << "\n";
}

void PrintText(const Side& a, const Side& b, const DeviceComparison& c, std::ostream& out)
{
  out << ComparisonText(c, a.Name, b.Name);
}

// A compare with a device is kept in the commissioning record; a record that cannot take it is a
// warning, the comparison's own result stands.
void RecordCompare(const Side& file, const Side& device, const DeviceComparison& c, const std::string& port,
                   const std::string& db, std::ostream& err)
{
  CommissioningEntry entry =
      CompareEntryOf(c, ComparisonText(c, file.Name, device.Name), device.Kind, device.Params, file.Kind, file.Params);
  entry.Port = port;
  CommissioningRecorder recorder(QString::fromStdString(db));
  if (const RecordResult kept = recorder.Record(std::move(entry)); !kept.Message.empty())
    err << kept.Message << "\n";
}

} // namespace

int DiffCommand(const std::vector<std::string>& operands, const std::string& port, const std::string& db, bool json,
                const std::string& language, std::ostream& out, std::ostream& err)
{
  // The count is the operands plus one when a port is given. One file with --port gives 2; two
  // files with --port give 3, and two files without a port give 2.
  const std::size_t sides = operands.size() + (port.empty() ? 0 : 1);
  if (sides != 2 || operands.empty()) {
    err << Tr(rs::compare::rszweiseiten) << "\n";
    return kError;
  }
  std::optional<Side> a = ReadFile(operands[0], err);
  if (!a)
    return kError;
  // With a port, operands[1] does not exist, so the file is A and the device is B.
  std::optional<Side> b = port.empty() ? ReadFile(operands[1], err) : ReadDevice(port, err);
  if (!b)
    return kError;
  // Temperatures are always shown in °C; the decimal separator follows the chosen language.
  const ProtocolOptions options{language, TempUnit::Celsius, DecimalSeparatorOfLanguage(language)};
  const DeviceComparison comparison = CompareRecords(Compared(*a), Compared(*b), options);
  if (json)
    PrintJson(*a, *b, comparison, out);
  else
    PrintText(*a, *b, comparison, out);
  // Only a compare with the device is recorded. A recording problem only adds a warning and leaves
  // the exit status unchanged.
  if (b->Device)
    RecordCompare(*a, *b, comparison, port, db, err);
  return comparison.Equal() ? kEqual : kDifferent;
}

} // namespace parmix::cli
