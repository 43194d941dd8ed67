/*
 * Backs the commissioning-record list. It keeps all loaded entries, their lower-cased tags
 * computed once in the same order, and a filter. shown_ holds indices into entries_ and is
 * recomputed by Refilter on every entry or filter change. The selection is held by entry Id, not
 * by row, so it survives refiltering while its entry stays shown. selected_ is the full entry the
 * caller hands over through SetSelectedEntry; Details and ProposedFileName work from it. All
 * visible words go through Tr.
 */
#include "record/RecordListModel.h"

#include "Helpers.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "record/EntryExport.h"
#include "record/UtcTime.h"

namespace parmix {

// A value outside the three enumerators gives an empty text.
std::string OperationText(RecordOperation operation)
{
  switch (operation) {
  case RecordOperation::Write: return Tr(rs::record::rsschreiben);
  case RecordOperation::Verify: return Tr(rs::record::rspruefen);
  case RecordOperation::Compare: return Tr(rs::record::rsvergleichen);
  }
  return {};
}

std::string OutcomeText(bool succeeded) { return Tr(succeeded ? rs::record::rserfolgreich : rs::record::rsfehlgeschlagen); }

namespace {

// A compare succeeds when both sides are equal; "failed" would say the compare did not run.
std::string OutcomeWord(const CommissioningEntry& e)
{
  if (e.Operation == RecordOperation::Compare)
    return Tr(e.Succeeded ? rs::record::rsgleich : rs::record::rsverschieden);
  return OutcomeText(e.Succeeded);
}

} // namespace

// Joins the non-blank trimmed lines. "Differs:\n a\n\n b" gives "Differs: a; b": after ':' or '.'
// only a space is added, otherwise "; ".
std::string OneLine(std::string_view text)
{
  std::string line;
  std::size_t start = 0;
  // Using <= also handles the part after the last newline, or the whole text when it has none.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view part = TrimBlanksAndControls(text.substr(start, end - start));
    if (!part.empty()) {
      if (!line.empty())
        line += line.back() == ':' || line.back() == '.' ? " " : "; "; // a sentence ends by itself
      line += part;
    }
    start = end + 1;
  }
  return line;
}

void RecordListModel::SetEntries(std::vector<CommissioningEntry> entries)
{
  entries_ = std::move(entries);
  // foldedTags_ must stay index-parallel to entries_, because Refilter reads both by the same i.
  foldedTags_.clear();
  foldedTags_.reserve(entries_.size());
  for (const CommissioningEntry& e : entries_)
    foldedTags_.push_back(FoldedText(e.Tag));
  Refilter();
}

void RecordListModel::SetTagFilter(std::string_view text)
{
  filter_.Tag = std::string(text);
  Refilter();
}

void RecordListModel::SetSerialFilter(std::string_view text)
{
  filter_.Serial = std::string(text);
  Refilter();
}

void RecordListModel::SetSinceFilter(std::string_view text)
{
  const auto bound = SinceBound(text);
  filter_.Since = bound.value_or(std::string());
  // A non-empty text that SinceBound rejects clears the time filter and sets a message; empty text
  // clears both.
  sinceProblem_ = bound || text.empty() ? std::string() : FormatText(Tr(rs::record::rsdatumungueltig), {std::string(text)});
  Refilter();
}

void RecordListModel::Refilter()
{
  shown_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (PassesFilter(filter_, entries_[i], foldedTags_[i]))
      shown_.push_back(i);
  // The selection and its loaded entry are dropped when the selected entry is filtered out.
  if (!SelectedRow()) {
    selectedId_.reset();
    selected_.reset();
  }
}

RecordListRow RecordListModel::Row(std::size_t shownIndex) const
{
  const auto text = [&](RecordColumn column) { return Text(shownIndex, column); };
  return {ShownId(shownIndex),
          text(RecordColumn::Time),
          text(RecordColumn::Operation),
          text(RecordColumn::Outcome),
          text(RecordColumn::Tag),
          text(RecordColumn::Serial),
          text(RecordColumn::Kind),
          text(RecordColumn::Firmware),
          text(RecordColumn::Port),
          text(RecordColumn::User),
          entries_[shown_[shownIndex]].Succeeded};
}

std::int64_t RecordListModel::ShownId(std::size_t shownIndex) const { return entries_[shown_[shownIndex]].Id; }

std::string RecordListModel::Text(std::size_t shownIndex, RecordColumn column) const
{
  const CommissioningEntry& e = entries_[shown_[shownIndex]];
  switch (column) {
  case RecordColumn::Time: return e.Time;
  case RecordColumn::Operation: return OperationText(e.Operation);
  case RecordColumn::Outcome: {
    const std::string outcome = OneLine(e.Outcome);
    return OutcomeWord(e) + (outcome.empty() ? "" : ": " + outcome);
  }
  case RecordColumn::Tag: return e.Tag;
  case RecordColumn::Serial: return std::to_string(e.SerialNo);
  case RecordColumn::Kind: return "KV " + std::string(TypeNumberOf(e.Kind));
  case RecordColumn::Firmware: return VersionText(e.Firmware);
  case RecordColumn::Port: return e.Port;
  case RecordColumn::User: return e.User + (e.Machine.empty() ? "" : "@" + e.Machine);
  }
  return {};
}

std::string RecordListModel::CountText() const
{
  return FormatText(Tr(rs::record::rsanzahl), {std::to_string(shown_.size()), std::to_string(entries_.size())});
}

void RecordListModel::Select(std::optional<std::size_t> shownIndex)
{
  if (!shownIndex || *shownIndex >= shown_.size()) {
    selectedId_.reset();
    selected_.reset();
    return;
  }
  // Moving to another entry drops the loaded full entry; selecting the same one again keeps it.
  const std::int64_t id = entries_[shown_[*shownIndex]].Id;
  if (selectedId_ != id)
    selected_.reset();
  selectedId_ = id;
}

std::optional<std::size_t> RecordListModel::SelectedRow() const
{
  if (!selectedId_)
    return std::nullopt;
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (entries_[shown_[i]].Id == *selectedId_)
      return i;
  return std::nullopt;
}

std::optional<std::int64_t> RecordListModel::SelectedId() const { return selectedId_; }

void RecordListModel::SetSelectedEntry(CommissioningEntry entry)
{
  // An entry that arrives after the selection moved elsewhere is discarded.
  if (selectedId_ == entry.Id)
    selected_ = std::move(entry);
}

RecordDetails RecordListModel::Details() const
{
  RecordDetails details;
  if (!selected_)
    return details;
  const auto before = ConfigurationOfImage(selected_->Before);
  const auto after = ConfigurationOfImage(selected_->After);
  details.CanSaveBefore = before.has_value();
  details.CanSaveAfter = after.has_value();
  // Damage is reported before a missing side. Differences are computed only when both sides are
  // present and readable.
  if ((!selected_->Before.empty() && !before) || (!selected_->After.empty() && !after))
    details.Note = Tr(rs::record::rsbeschaedigt);
  else if (selected_->Before.empty())
    details.Note = Tr(rs::record::rskeinvorher);
  else if (selected_->After.empty())
    details.Note = Tr(rs::record::rskeinnachher);
  else {
    details.Differences = ConfigurationDifferences(*before, *after, options_);
    if (details.Differences.empty())
      details.Note = Tr(rs::record::rskeineunterschiede);
  }
  return details;
}

std::string RecordListModel::ProposedFileName(EntrySide side) const
{
  if (!selected_)
    return {};
  // Tag "tank1", serial 4711 and time "2026-12-13T12:03:40Z" give "tank1_4711_2026-12-13_" plus
  // the lower-cased word for the side and ".dat".
  std::string name = selected_->Tag.empty() ? std::string("KV") + std::string(TypeNumberOf(selected_->Kind)) : selected_->Tag;
  name += "_" + std::to_string(selected_->SerialNo) + "_" + selected_->Time.substr(0, 10) + "_" +
          FoldedText(Tr(side == EntrySide::Before ? rs::record::rsvorher : rs::record::rsnachher)) + ".dat";
  // Characters not allowed in Windows file names, and control bytes, become '_'.
  for (char& c : name)
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20)
      c = '_';
  return name;
}

std::vector<const CommissioningEntry*> RecordListModel::ShownEntries() const
{
  std::vector<const CommissioningEntry*> shown;
  shown.reserve(shown_.size());
  // The pointers point into entries_ and are valid only until the next SetEntries.
  for (std::size_t i : shown_)
    shown.push_back(&entries_[i]);
  return shown;
}

std::string RecordListModel::ShownCsv() const { return EntriesCsv(ShownEntries()); }

} // namespace parmix
