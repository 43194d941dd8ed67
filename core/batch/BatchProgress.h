#pragma once
// Where a batch run through a commissioning sheet stands: the point it is at, what became of each
// point, and which devices it has written, so that a device is never written twice by mistake. The
// command line's run steps through a sheet with it, and does the device work itself; the window
// keeps its list in CommissioningListModel and takes only PointState from here.
//
//   BatchProgress progress(sheet.Points);
//   progress.StartAt("TT 104");                         // resume (--from)
//   while (!progress.Done()) {
//     point = progress.Current();  refused lines: progress.Finish({PointState::Refused, ...})
//     device read -> progress.Judge(kind, serial): Write, WrongKind, AlreadyWritten (ask first)
//     written -> progress.Finish({PointState::Verified, serial, time, protocol file, note})
//   }
//   SummaryCsv(progress, ';')
#include "DeviceKind.h"
#include "batch/CommissioningSheet.h"
#include "i18n/ResourceString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

enum class PointState {
  Open,     // not dealt with (the run stopped before it, or started after it)
  Written,  // written, but the read-back did not confirm it
  Verified, // written and read back equal
  Failed,   // the write failed, or the read-back differs
  Skipped,  // left out by the technician
  Refused,  // the sheet's check refused the line: nothing was written
};

// "open", "written", "verified", "failed", "skipped", "refused": the summary file's words.
std::string_view StateName(PointState state);
// The same in the program's language.
ResourceString StateText(PointState state);

struct PointOutcome {
  PointState State = PointState::Open;
  std::optional<std::uint32_t> SerialNo; // the device written
  std::string Time;                      // UTC, ISO 8601
  std::string ProtocolFile;              // the protocol written for the point; empty when none
  std::string Note;                      // why it failed or was skipped
};

enum class DeviceVerdict {
  Write,          // a device of the point's kind that this run has not written
  WrongKind,      // the device is of another kind than the point
  AlreadyWritten, // this run has written the device already: only when the technician says so
};

class BatchProgress {
public:
  explicit BatchProgress(std::vector<SheetPoint> points);

  // Begins at the point with the tag instead of the first; the points before it stay Open. False
  // (and nothing changes) when no point has the tag.
  bool StartAt(std::string_view tag);

  bool Done() const { return current_ >= points_.size(); }
  std::size_t CurrentIndex() const { return current_; }
  const SheetPoint& Current() const { return points_[current_]; }
  std::size_t FirstIndex() const { return first_; }

  DeviceVerdict Judge(DeviceKind kind, std::uint32_t serialNo) const;
  // The tag of the point this run wrote into the device; nullopt when it wrote none.
  std::optional<std::string> TagWrittenTo(std::uint32_t serialNo) const;

  // The current point's outcome; the run goes on to the next point.
  void Finish(PointOutcome outcome);

  const std::vector<SheetPoint>& Points() const { return points_; }
  const std::vector<PointOutcome>& Outcomes() const { return outcomes_; }
  // How many points of this run ended in the state.
  int Count(PointState state) const;

private:
  std::vector<SheetPoint> points_;
  std::vector<PointOutcome> outcomes_;
  std::size_t current_ = 0;
  std::size_t first_ = 0;
};

// The summary of the run: UTF-8 with a byte-order mark, the header
// line,tag,kind,serial_number,outcome,time,protocol_file,note and one row per point from the first of
// the run on, with separator between the fields (',' or ';'); fields holding it, a quote or a line
// break are quoted.
std::string SummaryCsv(const BatchProgress& progress, char separator);

} // namespace parmix
