/*
 * Keeps the sheet's points and, at the same index, one outcome per point. current_ only moves
 * forward through Finish, and first_ marks where StartAt began, so Count and the summary rows
 * cover the run from there. Judge and TagWrittenTo search the outcomes by serial number to find a
 * device this run has already written.
 */
#include "batch/BatchProgress.h"

#include "i18n/Strings.h"

#include <algorithm>

namespace parmix {

std::string_view StateName(PointState state)
{
  switch (state) {
  case PointState::Open: return "open";
  case PointState::Written: return "written";
  case PointState::Verified: return "verified";
  case PointState::Failed: return "failed";
  case PointState::Skipped: return "skipped";
  case PointState::Refused: return "refused";
  }
  // Reached only for a value outside the enumerators.
  return "open";
}

ResourceString StateText(PointState state)
{
  switch (state) {
  case PointState::Open: return rs::batch::rsoffen;
  case PointState::Written: return rs::batch::rsgeschrieben;
  case PointState::Verified: return rs::batch::rsgeprueft;
  case PointState::Failed: return rs::batch::rsfehlgeschlagen;
  case PointState::Skipped: return rs::batch::rsuebersprungen;
  case PointState::Refused: return rs::batch::rsabgelehnt;
  }
  return rs::batch::rsoffen;
}

// outcomes_ gets one Open outcome without a serial number for each point before anything runs, so
// the same index is valid in both vectors.
BatchProgress::BatchProgress(std::vector<SheetPoint> points) : points_(std::move(points)), outcomes_(points_.size()) {}

bool BatchProgress::StartAt(std::string_view tag)
{
  const auto found = std::find_if(points_.begin(), points_.end(), [tag](const SheetPoint& p) { return p.Tag == tag; });
  if (found == points_.end())
    return false;
  // Both move, so the points before the tag are neither counted nor put into the summary.
  first_ = current_ = static_cast<std::size_t>(found - points_.begin());
  return true;
}

DeviceVerdict BatchProgress::Judge(DeviceKind kind, std::uint32_t serialNo) const
{
  // Current() indexes without a check, so Judge is only for use before Done(). The kind is
  // compared first, so a device of another kind is WrongKind even when this run wrote it.
  if (kind != Current().Kind)
    return DeviceVerdict::WrongKind;
  return TagWrittenTo(serialNo) ? DeviceVerdict::AlreadyWritten : DeviceVerdict::Write;
}

std::optional<std::string> BatchProgress::TagWrittenTo(std::uint32_t serialNo) const
{
  // Points without a serial number never match; if the number occurs twice, the earlier point's
  // tag is returned.
  for (std::size_t i = 0; i < outcomes_.size(); ++i)
    if (outcomes_[i].SerialNo == serialNo)
      return points_[i].Tag;
  return std::nullopt;
}

void BatchProgress::Finish(PointOutcome outcome)
{
  // Once the last point is finished this does nothing, so outcomes_ is never indexed past its end.
  if (Done())
    return;
  outcomes_[current_] = std::move(outcome);
  ++current_;
}

int BatchProgress::Count(PointState state) const
{
  int count = 0;
  // Only the points from first_ up to the current one are counted.
  for (std::size_t i = first_; i < current_; ++i)
    count += outcomes_[i].State == state ? 1 : 0;
  return count;
}

namespace {

std::string CsvField(const std::string& text, char separator)
{
  // Text without separator, quote or line break goes out as it is; other text is quoted whole with
  // each quote doubled, so a"b becomes "a""b".
  if (text.find_first_of(std::string{separator, '"', '\n', '\r'}) == std::string::npos)
    return text;
  std::string quoted = "\"";
  for (char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

} // namespace

std::string SummaryCsv(const BatchProgress& progress, char separator)
{
  std::string csv = "\xEF\xBB\xBF";
  const auto row = [&](const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      csv += (i ? std::string(1, separator) : "") + CsvField(fields[i], separator);
    csv += "\n";
  };
  row({"line", "tag", "kind", "serial_number", "outcome", "time", "protocol_file", "note"});
  // Rows run to the sheet's end, so points the run did not reach appear as open.
  for (std::size_t i = progress.FirstIndex(); i < progress.Points().size(); ++i) {
    const SheetPoint& point = progress.Points()[i];
    const PointOutcome& outcome = progress.Outcomes()[i];
    // Points from a folder name their file, sheet lines their line number; the kind stays empty
    // when the sheet gave no known kind.
    row({point.Source.empty() ? std::to_string(point.Line) : point.Source, point.Tag,
         point.KindKnown ? std::string(TypeNumberOf(point.Kind)) : "",
         outcome.SerialNo ? std::to_string(*outcome.SerialNo) : "", std::string(StateName(outcome.State)),
         outcome.Time, outcome.ProtocolFile, outcome.Note});
  }
  return csv;
}

} // namespace parmix
