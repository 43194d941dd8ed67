#pragma once
// The diagnosis window's trend: the measured value (left axis) and the output (right axis) of the
// last minutes, so a technician sees the loop settle. The points and their runs come from
// live/DiagnosisTrendData; each run is a line of its own, so a gap stays a gap.
#include "live/DiagnosisSample.h"
#include "live/DiagnosisTrendData.h"

#include <QChartView>
#include <QString>

#include <vector>

class QLineSeries;
class QValueAxis;

namespace parmix {

class DiagnosisTrend : public QChartView {
  Q_OBJECT

public:
  static constexpr double kSpanSeconds = DiagnosisTrendData::kSpanSeconds;

  explicit DiagnosisTrend(QWidget* parent = nullptr);

  void Clear();
  void AddSample(const DiagnosisSample& sample);
  // Series names and the time axis title in the current language.
  void Retranslate();

  int PointCount() const;
  // The lines drawn for the measured value: one per run of samples without a gap.
  int ValueLineCount() const;
  const DiagnosisTrendData& Data() const { return data_; }

private:
  void ShowRuns(std::vector<QLineSeries*>& lines, const std::vector<TrendRun>& runs, const QColor& colour,
                QValueAxis* axis);
  void FitAxes(double now);

  DiagnosisTrendData data_;
  std::vector<QLineSeries*> valueLines_;
  std::vector<QLineSeries*> outputLines_;
  QValueAxis* time_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  QValueAxis* outputAxis_ = nullptr;
};

} // namespace parmix
