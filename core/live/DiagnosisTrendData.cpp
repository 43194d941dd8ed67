/*
 * Keeps the trend points in a deque that is trimmed from the front as each sample arrives. The
 * points are cut into drawable runs only when the chart asks.
 */
#include "live/DiagnosisTrendData.h"

#include "live/DiagnosisView.h"

namespace parmix {

void DiagnosisTrendData::Clear()
{
  points_.clear();
  valueUnit_.clear();
  outputUnit_.clear();
}

void DiagnosisTrendData::Add(const DiagnosisSample& sample)
{
  // Only a change away from a known unit drops the points; the first sample after Clear just sets
  // the units.
  if ((!valueUnit_.empty() && sample.Unit != valueUnit_) || (!outputUnit_.empty() && sample.OutputUnit != outputUnit_))
    points_.clear();
  valueUnit_ = sample.Unit;
  outputUnit_ = sample.OutputUnit;
  points_.push_back(Point{sample.Seconds, sample.Value, sample.Output, MeasuredValueValid(sample.Status)});
  // For example, a sample at 400 s keeps points from 100 s on. Any excess over kMaxPoints also
  // goes from the front.
  const double oldest = sample.Seconds - kSpanSeconds;
  while (!points_.empty() && (points_.front().Seconds < oldest || points_.size() > kMaxPoints))
    points_.pop_front();
}

std::vector<TrendRun> DiagnosisTrendData::Runs(bool value) const
{
  std::vector<TrendRun> runs;
  const Point* previous = nullptr;
  for (const Point& p : points_) {
    // Output runs take every point; only value runs skip invalid measurements.
    const bool drawn = !value || p.ValueValid;
    // Points at 10.0 and 10.5 s join one run; points at 10.0 and 11.0 s (1.0 > 0.75) start a new
    // one.
    const bool continues = previous != nullptr && p.Seconds - previous->Seconds <= kGapSeconds;
    if (drawn) {
      if (!continues || runs.empty())
        runs.emplace_back();
      runs.back().push_back(TrendPoint{p.Seconds, value ? p.Value : p.Output});
      previous = &p;
    } else {
      previous = nullptr; // an invalid value breaks the line
    }
  }
  return runs;
}

std::vector<TrendRun> DiagnosisTrendData::ValueRuns() const { return Runs(true); }
std::vector<TrendRun> DiagnosisTrendData::OutputRuns() const { return Runs(false); }

} // namespace parmix
