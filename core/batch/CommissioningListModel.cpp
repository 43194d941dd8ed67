/*
 * Builds the window's commissioning list from three sources, ranked by LineOf. An outcome set in
 * this session by Finish or Skip comes first, then the newest write entry the record holds for the
 * line's tag, then the sheet's own check (Open or Refused). SetSheet clears the session and
 * SetRecord replaces the record map. current_ marks the technician's line and may equal the line
 * count once every line is passed, which Current and CurrentIndex report as none. RowText formats
 * one line for the table in a language and temperature unit.
 */
#include "batch/CommissioningListModel.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "sensors/SensorCatalogue.h"

#include <cstdio>

namespace parmix {
namespace {

// "12,5" in German and French, "12.5" in English; no trailing zeros.
std::string NumberText(float value, std::string_view language)
{
  char buffer[32];
  // %g drops trailing zeros and keeps at most six significant digits, so 12.5f gives "12.5" and
  // 150.0f gives "150".
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  std::string text = buffer;
  if (language != "en")
    for (char& c : text)
      if (c == '.')
        c = ',';
  return text;
}

// The catalogue's names are padded to line up in a list ("Pt 100    (Tc 3850)"); in a sentence one blank does.
std::string SingleSpaced(std::string_view name)
{
  std::string text;
  // A blank is kept only after a non-blank, so leading blanks go and runs shrink to one; the loop
  // below drops a single trailing blank. "Pt 100    (Tc 3850)" becomes "Pt 100 (Tc 3850)".
  for (const char c : name)
    if (c != ' ' || (!text.empty() && text.back() != ' '))
      text += c;
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// nullptr when the kind's catalogue has no entry with the code; RowText then leaves the summary
// empty.
const TSensorEntry* EntryOfCode(DeviceKind kind, std::uint8_t code)
{
  for (const TSensorEntry& entry : CatalogueOf(kind))
    if (entry.Code == code)
      return &entry;
  return nullptr;
}

} // namespace

std::string TagKey(std::string_view tag)
{
  // Only blanks and tabs are trimmed: " TT 104\t" gives "TT 104", and an all-blank tag gives an
  // empty key.
  const auto first = tag.find_first_not_of(" \t");
  if (first == std::string_view::npos)
    return {};
  const auto last = tag.find_last_not_of(" \t");
  return std::string(tag.substr(first, last - first + 1));
}

void CommissioningListModel::SetSheet(CommissioningSheet sheet)
{
  points_ = std::move(sheet.Points);
  problem_ = std::move(sheet.Problem);
  current_ = 0;
  // Session outcomes are keyed by line index and would fall on the wrong lines of a new sheet;
  // recorded_ is keyed by tag and stays.
  session_.clear();
}

void CommissioningListModel::SetRecord(const std::vector<CommissioningEntry>& newestFirst)
{
  recorded_.clear();
  for (const CommissioningEntry& entry : newestFirst) {
    // Only write entries set a state; a serial number 0 is kept as none.
    if (entry.Operation != RecordOperation::Write)
      continue;
    // the first seen is the newest; an older entry of the tag does not replace it
    recorded_.try_emplace(TagKey(entry.Tag),
                          ListLine{entry.Succeeded ? PointState::Verified : PointState::Failed,
                                   entry.SerialNo != 0 ? std::optional<std::uint32_t>(entry.SerialNo) : std::nullopt});
  }
}

std::optional<std::size_t> CommissioningListModel::CurrentIndex() const
{
  return current_ < points_.size() ? std::optional<std::size_t>(current_) : std::nullopt;
}

const SheetPoint* CommissioningListModel::Current() const { return current_ < points_.size() ? &points_[current_] : nullptr; }

void CommissioningListModel::Select(std::size_t index)
{
  if (index < points_.size())
    current_ = index;
}

void CommissioningListModel::GoToFirstOpen()
{
  current_ = 0;
  // Goes by LineOf, so lines the record or session has settled and refused lines are passed over;
  // current_ ends at Count when none is open.
  while (current_ < points_.size() && LineOf(current_).State != PointState::Open)
    ++current_;
}

ListLine CommissioningListModel::LineOf(std::size_t index) const
{
  if (const auto s = session_.find(index); s != session_.end())
    return s->second;
  const SheetPoint& point = points_.at(index);
  // A blank tag never takes a record entry, even if the record holds one under the empty key.
  if (const auto r = recorded_.find(TagKey(point.Tag)); r != recorded_.end() && !TagKey(point.Tag).empty())
    return r->second;
  return {point.Good() ? PointState::Open : PointState::Refused, std::nullopt};
}

ListRowText CommissioningListModel::RowText(std::size_t index, std::string_view language, TempUnit unit) const
{
  const SheetPoint& point = points_.at(index);
  ListRowText row;
  row.Tag = point.Tag;
  if (point.KindKnown) {
    row.Kind = KindName(point.Kind);
    if (const TSensorEntry* entry = EntryOfCode(point.Kind, point.Params.Sensor))
      row.Summary = SingleSpaced(SensorName(*entry, language)) + ", " +
                    NumberText(ToDisplayTemp(entry, unit, point.Params.MbAnfang), language) + " ... " +
                    NumberText(ToDisplayTemp(entry, unit, point.Params.MbEnde), language) + " " +
                    std::string(UnitLabel(*entry, unit));
  }
  // A line that is not good shows only its first refusal here; CurrentRefusals gives all of them.
  row.Check = point.Good() ? Tr(rs::batchlist::rsinordnung) : RefusalText(point.Refusals.front());
  const ListLine line = LineOf(index);
  row.State = Tr(StateText(line.State));
  if (line.SerialNo)
    row.SerialNo = std::to_string(*line.SerialNo);
  return row;
}

bool CommissioningListModel::CanWrite() const
{
  const SheetPoint* point = Current();
  // A good line must also have a known kind.
  return point != nullptr && point->Good() && point->KindKnown;
}

std::string CommissioningListModel::CurrentRefusals() const
{
  std::string text;
  if (const SheetPoint* point = Current())
    for (const SheetRefusal& refusal : point->Refusals)
      text += (text.empty() ? "" : "\n") + RefusalText(refusal);
  return text;
}

void CommissioningListModel::Finish(PointState state, std::optional<std::uint32_t> serialNo)
{
  if (current_ >= points_.size())
    return;
  // Any state other than Verified keeps the line current so it can be written again. The session
  // entry outranks the record in LineOf.
  session_[current_] = {state, serialNo};
  if (state == PointState::Verified)
    ++current_;
}

void CommissioningListModel::Skip()
{
  if (current_ >= points_.size())
    return;
  session_[current_] = {PointState::Skipped, std::nullopt};
  ++current_;
}

bool CommissioningListModel::CanGoBack() const { return current_ > 0 && !points_.empty(); }

void CommissioningListModel::Previous()
{
  // The min handles current_ == Count after the last line: with 5 lines and current_ 5, Previous
  // goes to 4.
  if (CanGoBack())
    current_ = std::min(current_, points_.size()) - 1;
}

} // namespace parmix
