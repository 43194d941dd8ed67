#pragma once
// The commissioning list as the window shows it: the lines of a sheet with their check result, what
// became of each (open, written, verified, failed, skipped, refused) and the device it went into, and
// the line the technician is at. What a line's write ended in is read from the commissioning record
// (the newest write entry with the line's tag), so the list's state outlives the program; a skip and
// an outcome the record did not take are kept for the session.
//
//   model.SetSheet(ReadCommissioningSheet(path));
//   model.SetRecord(store.List(...));               // newest first
//   if (model.CanWrite()) write model.Current()->Params, then model.Finish(state, serial)
//   model.Skip(); model.Previous();
#include "batch/BatchProgress.h"
#include "TempUnit.h"
#include "batch/CommissioningSheet.h"
#include "record/CommissioningEntry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct ListLine {
  PointState State = PointState::Open;
  std::optional<std::uint32_t> SerialNo;
};

// What the table shows of a line, in the program's language.
struct ListRowText {
  std::string Tag;
  std::string Kind;    // "KV 73000"
  std::string Summary; // "Pt 100, 0 ... 150 °C"
  std::string Check;   // "in Ordnung" or the first refusal
  std::string State;
  std::string SerialNo;
};

class CommissioningListModel {
public:
  // A new sheet: the first line is current. A sheet that cannot be read leaves no lines and its problem.
  void SetSheet(CommissioningSheet sheet);
  // The record's entries, newest first; the states of the lines follow them.
  void SetRecord(const std::vector<CommissioningEntry>& newestFirst);

  const std::string& Problem() const { return problem_; }
  std::size_t Count() const { return points_.size(); }
  std::optional<std::size_t> CurrentIndex() const;
  const SheetPoint* Current() const;
  void Select(std::size_t index);
  // The first line still open is current (after loading: where the work stopped); none when every
  // line is dealt with (Previous then goes to the last).
  void GoToFirstOpen();

  ListLine LineOf(std::size_t index) const;
  // Temperatures of the range in unit (the sheet holds them in °C).
  ListRowText RowText(std::size_t index, std::string_view language, TempUnit unit = TempUnit::Celsius) const;

  // The current line is checked and good: it may be written.
  bool CanWrite() const;
  // Every refusal of the current line, one a line; empty for a good line.
  std::string CurrentRefusals() const;

  // The current line's write ended so; a verified line moves on to the next.
  void Finish(PointState state, std::optional<std::uint32_t> serialNo);
  // The current line is left out for this session; the next is current.
  void Skip();
  bool CanGoBack() const;
  void Previous();

private:
  std::vector<SheetPoint> points_;
  std::string problem_;
  std::size_t current_ = 0;
  std::map<std::string, ListLine> recorded_;  // by tag, from the record
  std::map<std::size_t, ListLine> session_;   // by line, from this session
};

// The tag as the device keeps it and the record names it: without blanks around it.
std::string TagKey(std::string_view tag);

} // namespace parmix
