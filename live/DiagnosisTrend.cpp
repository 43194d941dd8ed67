#include "DiagnosisTrend.h"

#include "TextFormat.h"
#include "i18n/Strings.h"

#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace parmix {
namespace {

// The smallest height an axis shows, so noise on a still value does not fill the chart.
constexpr double kMinimumValueRange = 1.0;

void FitAxis(QValueAxis* axis, const QLineSeries* series)
{
  const QList<QPointF> points = series->points();
  if (points.isEmpty()) {
    axis->setRange(0.0, 1.0);
    return;
  }
  double low = points.front().y();
  double high = low;
  for (const QPointF& p : points) {
    low = std::min(low, p.y());
    high = std::max(high, p.y());
  }
  const double middle = (low + high) / 2.0;
  const double half = std::max(kMinimumValueRange, (high - low) * 1.1) / 2.0;
  axis->setRange(middle - half, middle + half);
}

} // namespace

DiagnosisTrend::DiagnosisTrend(QWidget* parent) : QChartView(parent)
{
  setObjectName(QStringLiteral("TrendChart"));
  auto* chart = new QChart();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setBackgroundRoundness(0);
  value_ = new QLineSeries(chart);
  output_ = new QLineSeries(chart);
  value_->setColor(QColor(0, 95, 161));
  output_->setColor(QColor(200, 90, 0));
  chart->addSeries(value_);
  chart->addSeries(output_);
  time_ = new QValueAxis(chart);
  valueAxis_ = new QValueAxis(chart);
  outputAxis_ = new QValueAxis(chart);
  for (QValueAxis* axis : {time_, valueAxis_, outputAxis_}) {
    QFont font = axis->labelsFont();
    font.setPointSizeF(7.5);
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
  }
  time_->setLabelFormat(QStringLiteral("%.0f"));
  valueAxis_->setLabelFormat(QStringLiteral("%.1f"));
  outputAxis_->setLabelFormat(QStringLiteral("%.2f"));
  valueAxis_->setLabelsColor(value_->color());
  outputAxis_->setLabelsColor(output_->color());
  chart->addAxis(time_, Qt::AlignBottom);
  chart->addAxis(valueAxis_, Qt::AlignLeft);
  chart->addAxis(outputAxis_, Qt::AlignRight);
  value_->attachAxis(time_);
  value_->attachAxis(valueAxis_);
  output_->attachAxis(time_);
  output_->attachAxis(outputAxis_);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  Clear();
  Retranslate();
}

void DiagnosisTrend::Clear()
{
  value_->clear();
  output_->clear();
  valueUnit_.clear();
  outputUnit_.clear();
  FitAxes(0.0);
  Retranslate();
}

void DiagnosisTrend::AddSample(const DiagnosisSample& sample)
{
  const QString valueUnit = QString::fromStdString(sample.Unit);
  const QString outputUnit = QString::fromStdString(sample.OutputUnit);
  // A new unit (°C switched to °F) makes the old points meaningless on the same axis.
  if ((!valueUnit_.isEmpty() && valueUnit != valueUnit_) || (!outputUnit_.isEmpty() && outputUnit != outputUnit_)) {
    value_->clear();
    output_->clear();
  }
  valueUnit_ = valueUnit;
  outputUnit_ = outputUnit;
  value_->append(sample.Seconds, static_cast<double>(sample.Value));
  output_->append(sample.Seconds, static_cast<double>(sample.Output));
  const double oldest = sample.Seconds - kSpanSeconds;
  while (value_->count() > 0 && value_->at(0).x() < oldest) {
    value_->remove(0);
    output_->remove(0);
  }
  FitAxes(sample.Seconds);
  Retranslate();
}

void DiagnosisTrend::FitAxes(double now)
{
  // The time axis grows to the span, then scrolls.
  const double span = std::clamp(std::ceil(now / 60.0) * 60.0, 60.0, kSpanSeconds);
  time_->setRange(std::max(0.0, now - span), std::max(span, now));
  FitAxis(valueAxis_, value_);
  FitAxis(outputAxis_, output_);
}

void DiagnosisTrend::Retranslate()
{
  auto named = [](const ResourceString& rs, const QString& unit) {
    return unit.isEmpty() ? QTr(rs) : QTr(rs) + QStringLiteral(" [") + unit + QLatin1Char(']');
  };
  value_->setName(named(rs::trend::rsmesswert, valueUnit_));
  output_->setName(named(rs::trend::rsausgang, outputUnit_));
  time_->setTitleText(QTr(rs::trend::rszeit));
}

int DiagnosisTrend::PointCount() const { return static_cast<int>(value_->count()); }

} // namespace parmix
