#pragma once
// What the commissioning record's window shows, without the window: the list of entries filtered by
// tag, serial number and first date, the selected entry's before/after differences, what can be
// saved, and the shown list as CSV. The window binds its controls to it and fetches the selected
// entry's configurations from the store.
#include "record/CommissioningEntry.h"
#include "record/EntryConfiguration.h"
#include "record/EntryFilter.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace parmix {

struct RecordListRow {
  std::int64_t Id = 0;
  std::string Time, Operation, Outcome, Tag, Serial, Kind, Firmware, Port, User;
  bool Succeeded = false;
};

// The columns of a row of the list, in the order the window shows them.
enum class RecordColumn { Time, Operation, Outcome, Tag, Serial, Kind, Firmware, Port, User };
inline constexpr std::size_t kRecordColumnCount = 9;
static_assert(static_cast<std::size_t>(RecordColumn::User) + 1 == kRecordColumnCount);

struct RecordDetails {
  std::vector<EntryDifference> Differences;
  std::string Note;         // why there are no differences to show, or that there are none
  bool CanSaveBefore = false;
  bool CanSaveAfter = false;
};

class RecordListModel {
public:
  // Language, temperature unit and decimal separator of the differences' values.
  void SetDisplayOptions(const ProtocolOptions& options) { options_ = options; }

  // The entries newest first, as the store lists them (their configurations may be left out).
  void SetEntries(std::vector<CommissioningEntry> entries);

  void SetTagFilter(std::string_view text);
  void SetSerialFilter(std::string_view text);
  // A text that is no date filters nothing and SinceProblem() says why.
  void SetSinceFilter(std::string_view text);
  const std::string& SinceProblem() const { return sinceProblem_; }

  std::size_t ShownCount() const { return shown_.size(); }
  std::size_t TotalCount() const { return entries_.size(); }
  RecordListRow Row(std::size_t shownIndex) const;
  // What a table asks for each cell and header on its own: the entry's id, and one text of Row()
  // built alone, without the row's other texts.
  std::int64_t ShownId(std::size_t shownIndex) const;
  std::string Text(std::size_t shownIndex, RecordColumn column) const;
  std::string CountText() const; // "12 von 40 Einträgen"

  // The selected row, kept through filter changes while it is shown.
  void Select(std::optional<std::size_t> shownIndex);
  std::optional<std::size_t> SelectedRow() const;
  std::optional<std::int64_t> SelectedId() const;
  // The selected entry with its configurations, as the store loaded it.
  void SetSelectedEntry(CommissioningEntry entry);
  RecordDetails Details() const;
  const CommissioningEntry* SelectedEntry() const { return selected_ ? &*selected_ : nullptr; }
  // "TT 101_1234_2026-12-13_vorher.dat" style: tag, serial, date and side, safe as a file name.
  std::string ProposedFileName(EntrySide side) const;

  // The shown entries in their order as CSV.
  std::string ShownCsv() const;
  std::vector<const CommissioningEntry*> ShownEntries() const;

private:
  void Refilter();

  std::vector<CommissioningEntry> entries_;
  std::vector<std::string> foldedTags_;
  std::vector<std::size_t> shown_;
  EntryFilter filter_;
  std::string sinceProblem_;
  std::optional<std::int64_t> selectedId_;
  std::optional<CommissioningEntry> selected_;
  ProtocolOptions options_;
};

// The translated name of an operation ("Schreiben") and of an outcome ("erfolgreich").
std::string OperationText(RecordOperation operation);
std::string OutcomeText(bool succeeded);
// A text of several lines as one line of a list: the lines trimmed, joined by "; " (by a blank after
// a line ending in ":" or ".").
std::string OneLine(std::string_view text);

} // namespace parmix
