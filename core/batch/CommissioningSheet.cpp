/*
 * Turns a commissioning sheet into points. A CSV text is split into rows, the header row maps each
 * column to a record field, and LineReader fills one point per row from the kind's defaults,
 * collecting refusals instead of stopping. A folder instead yields one point per .dat data-set
 * file, in file-name order. Both paths then refuse repeated tags. Each refusal carries a line, a
 * source file and a column header, and RefusalText turns it into the message the list and the
 * command line show.
 */
#include "batch/CommissioningSheet.h"

#include "OutputLists.h"
#include "RecordFields.h"
#include "SettingsCheck.h"
#include "StoredText.h"
#include "batch/SheetColumns.h"
#include "batch/SheetText.h"
#include "batch/SheetValues.h"
#include "dataset/FileAccess.h"
#include "dataset/StoredDataSet.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "sensors/SensorCatalogue.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace parmix {
namespace {

namespace b = rs::batch;

// A CSV sheet of a plant is small; anything much larger is no sheet.
constexpr std::size_t kSheetReadLimit = 4 * 1024 * 1024;

// One column of the sheet: its header as written and the field (or the kind) it holds.
struct Column {
  std::string Header;
  std::string Field;
};

// Reads one row into one point. It holds references to the column list, the row and the point, so
// it must not outlive them; ParseCommissioningSheet uses it only as a temporary.
class LineReader {
public:
  LineReader(const std::vector<Column>& columns, const SheetRow& row, SheetPoint& point)
      : columns_(columns), row_(row), point_(point)
  {
  }

  void Read()
  {
    // Maps each field to its cell index, bounded by the shorter of columns and cells.
    // ParseCommissioningSheet calls Read only when both counts match.
    for (std::size_t c = 0; c < columns_.size() && c < row_.Cells.size(); ++c)
      cells_[columns_[c].Field] = c;
    const auto kindCell = Cell(std::string(kKindColumn));
    // The tag is read before the kind is checked, so a line refused for its kind still shows its
    // tag.
    point_.Tag = Cell("MessStelle").value_or("");
    if (!kindCell || kindCell->empty()) {
      // Without a known kind no list or field can be judged, so the line ends with this one
      // refusal.
      Refuse(std::string(kKindColumn), Tr(b::rskeintyp));
      return;
    }
    const auto kind = KindOfCell(*kindCell);
    if (!kind) {
      Refuse(std::string(kKindColumn), FormatText(Tr(b::rsunbekanntertyp), {Quoted(*kindCell)}));
      return;
    }
    point_.Kind = *kind;
    point_.KindKnown = true;
    point_.KindColumn = HeaderOf(std::string(kKindColumn));
    TDeviceParams& params = point_.Params;
    // Defaults first, so a column the sheet lacks keeps the kind's default. front() needs a
    // catalogue with at least one entry.
    params = DefaultParams(*kind);
    params.Sensor = CatalogueOf(*kind).front().Code; // the first sensor the window offers
    if (point_.Tag.empty())
      Refuse("MessStelle", Tr(b::rskeinemessstelle));

    // The sensor first: the connection and the error behaviour are named from its lists.
    TakeCoded("Sensor", [&](std::string_view cell) { return SensorCodeOfCell(*kind, cell); }, b::rsunbekanntersensor);
    // When the firmware does not offer the sensor, any catalogue entry with its code still names
    // the connection list. CheckSettings then refuses the sensor itself.
    const TSensorEntry* entry = OfferedEntryOfCode(*kind, params.Firmware, params.Sensor);
    if (entry == nullptr)
      for (const TSensorEntry& e : CatalogueOf(*kind))
        if (e.Code == params.Sensor)
          entry = &e;
    // Without any entry the connection column is not read at all, because the loop below also
    // skips it.
    if (entry != nullptr) {
      if (!TakeCoded("Anschluss", [&](std::string_view cell) { return ConnectionCodeOfCell(*kind, *entry, cell); },
                     b::rsnichtwaehlbar))
        KeepOfferedConnection(*kind, *entry);
    }
    TakeCoded("Ausgang", [&](std::string_view cell) { return OutputCodeOfCell(*kind, cell); }, b::rsnichtwaehlbar);
    TakeCoded("Kennlinie", [](std::string_view cell) { return CharacteristicCodeOfCell(cell); }, b::rsnichtwaehlbar);
    // The error behaviour is named from the chosen output's list. Without a Fehler cell, a default
    // index at or past that list's item count is reset to 0: with 2 items, a default of 2 becomes
    // 0.
    if (!TakeCoded("Fehler", [&](std::string_view cell) { return ErrorCodeOfCell(*kind, params.Ausgang, cell); },
                   b::rsnichtwaehlbar) &&
        params.Fehler >= ErrorItemCount(*kind, kAnyFirmware, params.Ausgang))
      params.Fehler = 0;
    // The other columns are set in sheet order; the range ends and the tag follow after all of
    // them.
    for (const Column& column : columns_)
      if (!IsNamedColumn(column.Field))
        TakeField(column.Field);
    TakeField("MbAnfang");
    TakeField("MbEnde");
    TakeField("MessStelle");

    if (!point_.Refusals.empty())
      return; // the settings check would only repeat what is refused already
    for (const SettingsProblem& problem : CheckSettings(params, *kind))
      Refuse(problem.Field, problem.Message);
  }

private:
  // These columns are handled by name in Read; the loop over all columns must skip them, or they
  // would be set twice.
  static bool IsNamedColumn(const std::string& field)
  {
    static const std::set<std::string> named{std::string(kKindColumn), "MessStelle", "Sensor", "Anschluss",
                                             "MbAnfang",              "MbEnde",     "Ausgang", "Kennlinie",
                                             "Fehler"};
    return named.contains(field);
  }

  // nullopt when the sheet has no column for the field; an empty string when the column is there
  // but the cell is blank.
  std::optional<std::string> Cell(const std::string& field) const
  {
    const auto found = cells_.find(field);
    if (found == cells_.end())
      return std::nullopt;
    return row_.Cells[found->second];
  }

  // Refusals name the column as the sheet's header spells it; the field name is used when no
  // column holds the field.
  std::string HeaderOf(const std::string& field) const
  {
    for (const Column& column : columns_)
      if (column.Field == field)
        return column.Header;
    return field;
  }

  void Refuse(const std::string& field, std::string reason)
  {
    // The source stays empty: a CSV line is named by its line number.
    point_.Refusals.push_back({row_.Line, {}, HeaderOf(field), std::move(reason)});
  }

  // Every item any firmware offers; the settings check narrows it to the device's.
  static constexpr std::uint16_t kAnyFirmware = 0xFFFF;

  // A coded column: a code or a name of the list. Returns whether the line has a value for it.
  template <class CodeOf>
  bool TakeCoded(const std::string& field, CodeOf codeOf, const ResourceString& unknown)
  {
    const auto cell = Cell(field);
    if (!cell || cell->empty())
      return false;
    // A name or a number of the list gives the code. A refused cell still returns true, because
    // the line has a value, so the caller's fallback is not applied.
    const auto code = codeOf(*cell);
    if (!code) {
      Refuse(field, FormatText(Tr(unknown), {Quoted(*cell), KindName(point_.Kind)}));
      return true;
    }
    const RecordField* recordField = FindRecordField(field);
    // The code passes through SetField as text, so it gets the same checks as a typed value.
    if (const std::string problem = SetField(point_.Params, *recordField, std::to_string(*code)); !problem.empty())
      Refuse(field, problem);
    return true;
  }

  // Without a connection on the line, one the sensor's list offers: the kind's default stays when
  // the list has it.
  void KeepOfferedConnection(DeviceKind kind, const TSensorEntry& entry)
  {
    // The connection the defaults set stays if any position of the sensor's list has it; otherwise
    // the first position is taken.
    const int positions = static_cast<int>(ConnectionItems(kind, entry).size());
    for (int position = 0; position < positions; ++position)
      if (AnschlussOfPosition(kind, entry, position) == point_.Params.Anschluss)
        return;
    point_.Params.Anschluss = static_cast<std::uint8_t>(AnschlussOfPosition(kind, entry, 0));
  }

  // A column holding a record field as parmix-cli set takes it; numbers also with a decimal comma.
  void TakeField(const std::string& field)
  {
    const auto cell = Cell(field);
    // A blank cell keeps the default, except the tag, whose blank cell still goes to SetField.
    if (!cell || (cell->empty() && field != "MessStelle"))
      return;
    const RecordField* recordField = FindRecordField(field);
    // A column whose field has no record entry is passed over without a refusal.
    if (recordField == nullptr)
      return;
    // Fields outside this kind's data-set file, and identification fields, are refused rather than
    // set.
    if (!recordField->InDataSetFile || !IsInDataSetOf(*recordField, point_.Kind)) {
      Refuse(field, FormatText(Tr(b::rsnichtindatei), {std::string(recordField->Name), KindName(point_.Kind)}));
      return;
    }
    if (IsHeaderField(*recordField)) {
      Refuse(field, FormatText(Tr(b::rskennungsfeld), {std::string(recordField->Name)}));
      return;
    }
    std::string text = *cell;
    // A number is read with a point or a decimal comma and rewritten by SingleText, so SetField
    // always receives one form.
    if (recordField->Type == FieldType::F32) {
      const auto number = NumberOfCell(text);
      if (!number) {
        Refuse(field, FormatText(Tr(b::rskeinezahl), {Quoted(text)}));
        return;
      }
      text = SingleText(*number);
    }
    if (const std::string problem = SetField(point_.Params, *recordField, text); !problem.empty())
      Refuse(field, Quoted(*cell) + ": " + problem);
  }

  const std::vector<Column>& columns_;
  const SheetRow& row_;
  SheetPoint& point_;
  std::map<std::string, std::size_t> cells_;
};

// The header row: every column named, none twice, tag and kind present. Empty on success.
std::string ReadHeader(const SheetRow& header, std::vector<Column>& columns)
{
  const auto at = [&](const std::string& column, const std::string& reason) {
    return FormatText(Tr(b::rszeilespalte), {std::to_string(header.Line), Quoted(column), reason});
  };
  // A row problem or a non-UTF-8 first cell fails the header as a whole, with only its line
  // number.
  if (header.Problem != RowProblem::None || !IsUtf8(header.Cells.front()))
    return FormatText(Tr(b::rskopfzeile), {std::to_string(header.Line)});
  for (const std::string& cell : header.Cells) {
    if (!IsUtf8(cell))
      return at(cell, Tr(b::rskeinutf8));
    const auto field = ColumnOfHeader(cell);
    if (!field)
      return at(cell, Tr(b::rsunbekanntespalte));
    // A field named twice, even under two spellings, is refused: LineReader's cell map could keep
    // only one of the two.
    if (std::any_of(columns.begin(), columns.end(), [&](const Column& c) { return c.Field == *field; }))
      return at(cell, Tr(b::rsdoppeltespalte));
    columns.push_back({cell, *field});
  }
  // The tag and kind columns are both required; the message lists the accepted header spellings in
  // three languages.
  for (const std::string& field : {std::string("MessStelle"), std::string(kKindColumn)})
    if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return c.Field == field; }))
      return FormatText(Tr(b::rsspaltefehlt), {field == "MessStelle" ? "tag/Messstelle/Repère" : "kind/Typ/Type"});
  return {};
}

// Refuses a line whose tag an earlier line has already.
void RefuseDuplicateTags(std::vector<SheetPoint>& points, const std::string& tagColumn)
{
  // Maps each tag to the first point that has it. That point stays unrefused and later ones are
  // refused; blank tags are skipped, since they are refused elsewhere.
  std::map<std::string, const SheetPoint*> seen;
  for (SheetPoint& point : points) {
    if (point.Tag.empty())
      continue;
    const auto [found, inserted] = seen.emplace(point.Tag, &point);
    if (inserted)
      continue;
    const std::string first = found->second->Source.empty() ? std::to_string(found->second->Line) : found->second->Source;
    // Put at the front, so the duplicate is the line's first refusal, the one the list's Check
    // column shows. The earlier point is named by its file for folders, by its line number
    // otherwise.
    point.Refusals.insert(point.Refusals.begin(),
                          {point.Line, point.Source, tagColumn,
                           FormatText(Tr(b::rsdoppelt), {Quoted(point.Tag), first})});
  }
}

CommissioningSheet ReadFolder(const std::filesystem::path& folder)
{
  CommissioningSheet sheet;
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error code, a folder that cannot be opened yields no items and sets error, which is
  // checked after the loop. Only ".dat" and ".DAT" are taken, so ".Dat" is not.
  for (const auto& item : std::filesystem::directory_iterator(folder, error))
    if (item.path().extension() == ".dat" || item.path().extension() == ".DAT")
      files.push_back(item.path());
  if (error) {
    sheet.Problem = FormatText(Tr(b::rsnichtlesbar), {PathText(folder), error.message()});
    return sheet;
  }
  // Sorted by path, so positions follow the file names and stay the same from one run to the next.
  std::sort(files.begin(), files.end());
  int position = 0;
  for (const auto& file : files) {
    SheetPoint point;
    // Positions count from 1 and serve as the line number.
    point.Line = ++position;
    point.Source = PathText(file.filename());
    const StoredDataSet stored = ReadStoredDataSet(file);
    if (stored.Status != DataSetStatus::Ok) {
      // An unreadable file still becomes a point, without a kind and refused with the reader's
      // message, so it appears in the list.
      point.Refusals.push_back({point.Line, point.Source, "", Tr(stored.Message) + (stored.Reason.empty() ? "" : ": " + stored.Reason)});
      sheet.Points.push_back(std::move(point));
      continue;
    }
    point.Kind = stored.Kind;
    point.KindKnown = true;
    point.Params = stored.Params;
    point.Tag = TrimmedCell(TextFromStoredBytes(stored.Params.MessStelle.text())); // as a sheet's cell is
    if (point.Tag.empty())
      point.Refusals.push_back({point.Line, point.Source, "MessStelle", Tr(b::rskeinemessstelle)});
    // The stored parameters are taken whole, so CheckSettings is the only check besides the tag.
    // It runs even when the tag is refused, unlike a CSV line.
    for (const SettingsProblem& problem : CheckSettings(point.Params, point.Kind))
      point.Refusals.push_back({point.Line, point.Source, problem.Field, problem.Message});
    sheet.Points.push_back(std::move(point));
  }
  // Empty only when the folder has no .dat file, since unreadable files also become points.
  if (sheet.Points.empty())
    sheet.Problem = FormatText(Tr(b::rskeinemessstellen), {PathText(folder)});
  RefuseDuplicateTags(sheet.Points, "MessStelle");
  return sheet;
}

} // namespace

CommissioningSheet ParseCommissioningSheet(std::string_view text)
{
  CommissioningSheet sheet;
  const SheetTable table = SplitSheetText(text);
  // A text without rows reports no points, with no name in the message.
  if (table.Rows.empty()) {
    sheet.Problem = FormatText(Tr(b::rskeinemessstellen), {""});
    return sheet;
  }
  std::vector<Column> columns;
  // A header problem fails the whole sheet, and no line is read.
  sheet.Problem = ReadHeader(table.Rows.front(), columns);
  if (!sheet.Problem.empty())
    return sheet;
  for (std::size_t r = 1; r < table.Rows.size(); ++r) {
    const SheetRow& row = table.Rows[r];
    SheetPoint point;
    point.Line = row.Line;
    const auto refuse = [&](std::string reason) { point.Refusals.push_back({row.Line, {}, "", std::move(reason)}); };
    // A broken row, a wrong cell count or a non-UTF-8 cell refuses the line with a single reason
    // and leaves its values unread.
    if (row.Problem == RowProblem::OpenQuote)
      refuse(Tr(b::rsanfuehrung));
    else if (row.Problem == RowProblem::TextAfterQuote)
      refuse(Tr(b::rsnachanfuehrung));
    else if (row.Cells.size() != columns.size())
      refuse(FormatText(Tr(b::rsfelderzahl), {std::to_string(row.Cells.size()), std::to_string(columns.size())}));
    else if (std::any_of(row.Cells.begin(), row.Cells.end(), [](const std::string& c) { return !IsUtf8(c); }))
      refuse(Tr(b::rskeinutf8));
    else
      LineReader(columns, row, point).Read();
    // For a line refused before its tag was read, the first cell is used as the tag when the first
    // column holds it; bytes that are not UTF-8 are shown escaped.
    if (!point.Refusals.empty() && point.Tag.empty() && !row.Cells.empty() && columns.front().Field == "MessStelle")
      point.Tag = IsUtf8(row.Cells.front()) ? row.Cells.front() : TerminalText(row.Cells.front());
    sheet.Points.push_back(std::move(point));
  }
  if (sheet.Points.empty())
    sheet.Problem = FormatText(Tr(b::rskeinemessstellen), {""});
  const auto tagColumn = std::find_if(columns.begin(), columns.end(), [](const Column& c) { return c.Field == "MessStelle"; });
  // ReadHeader has required the tag column, so the search always finds it, and duplicates are
  // named with the sheet's own header.
  RefuseDuplicateTags(sheet.Points, tagColumn->Header);
  return sheet;
}

CommissioningSheet ReadCommissioningSheet(const std::filesystem::path& path)
{
  std::error_code error;
  // A failed directory check falls through to reading a file, which then reports the problem.
  if (std::filesystem::is_directory(path, error))
    return ReadFolder(path);
  std::string reason;
  // Reads one byte past the limit, so a file of exactly 4 MiB passes and one of 4 MiB plus 1 byte
  // is refused as too large.
  const auto bytes = ReadFilePrefix(path, kSheetReadLimit + 1, &reason);
  if (!bytes) {
    CommissioningSheet sheet;
    sheet.Problem = FormatText(Tr(b::rsnichtlesbar), {PathText(path), reason});
    return sheet;
  }
  if (bytes->size() > kSheetReadLimit) {
    CommissioningSheet sheet;
    sheet.Problem = FormatText(Tr(b::rsnichtlesbar), {PathText(path), Tr(b::rszugross)});
    return sheet;
  }
  return ParseCommissioningSheet(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string RefusalText(const SheetRefusal& refusal)
{
  // Folder refusals are named by file, CSV refusals by line, each with the column when one is set.
  if (!refusal.Source.empty())
    return refusal.Column.empty() ? refusal.Source + ": " + refusal.Reason
                                  : FormatText(Tr(b::rsdateifeld), {refusal.Source, refusal.Column, refusal.Reason});
  if (refusal.Column.empty())
    return FormatText(Tr(b::rszeile), {std::to_string(refusal.Line), refusal.Reason});
  return FormatText(Tr(b::rszeilespalte), {std::to_string(refusal.Line), Quoted(refusal.Column), refusal.Reason});
}

// TerminalText escapes control characters, so a cell cannot put raw control bytes into a message.
std::string Quoted(std::string_view text) { return "\"" + TerminalText(text) + "\""; }

} // namespace parmix
