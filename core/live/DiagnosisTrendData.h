#pragma once
// The points of the diagnosis trend, without the chart: the measured value and the output of the
// last minutes, cut into runs wherever samples are missing (a poll without answer) or the measured
// value is invalid (sensor break, device fault), so the chart never draws a line across a gap.
// Older points scroll out; the number of points is bounded whatever the polling does.
#include "live/DiagnosisSample.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace parmix {

struct TrendPoint {
  double Seconds = 0.0;
  double Value = 0.0;
  bool operator==(const TrendPoint&) const = default;
};

using TrendRun = std::vector<TrendPoint>;

class DiagnosisTrendData {
public:
  // The time the chart spans.
  static constexpr double kSpanSeconds = 300.0;
  // Samples come every 500 ms; a longer pause than this is a missing sample.
  static constexpr double kGapSeconds = 0.75;
  // A bound on the points kept, far above a span's worth at the poll interval.
  static constexpr std::size_t kMaxPoints = 2 * static_cast<std::size_t>(kSpanSeconds / 0.5);

  void Clear();
  // A new unit (°C switched to °F) drops the points before it: they mean something else.
  void Add(const DiagnosisSample& sample);

  std::vector<TrendRun> ValueRuns() const;
  std::vector<TrendRun> OutputRuns() const;
  std::size_t PointCount() const { return points_.size(); }
  double Latest() const { return points_.empty() ? 0.0 : points_.back().Seconds; }
  const std::string& ValueUnit() const { return valueUnit_; }
  const std::string& OutputUnit() const { return outputUnit_; }

private:
  struct Point {
    double Seconds;
    float Value;
    float Output;
    bool ValueValid;
  };
  std::vector<TrendRun> Runs(bool value) const;

  std::deque<Point> points_;
  std::string valueUnit_;
  std::string outputUnit_;
};

} // namespace parmix
