#pragma once
// The diagnosis window's trend: the measured value (left axis) and the output (right axis) of the
// last minutes, so a technician sees the loop settle.
#include "live/DiagnosisSample.h"

#include <QChartView>
#include <QString>

class QLineSeries;
class QValueAxis;

namespace parmix {

class DiagnosisTrend : public QChartView {
  Q_OBJECT

public:
  // The time the chart spans; older points scroll out (the window keeps them for the export).
  static constexpr double kSpanSeconds = 300.0;

  explicit DiagnosisTrend(QWidget* parent = nullptr);

  void Clear();
  void AddSample(const DiagnosisSample& sample);
  // Series names and the time axis title in the current language.
  void Retranslate();

  int PointCount() const;

private:
  void FitAxes(double now);

  QLineSeries* value_ = nullptr;
  QLineSeries* output_ = nullptr;
  QValueAxis* time_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  QValueAxis* outputAxis_ = nullptr;
  QString valueUnit_;
  QString outputUnit_;
};

} // namespace parmix
