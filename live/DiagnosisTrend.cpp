/*
 * Draws the diagnosis trend. Each sample goes into DiagnosisTrendData, whose value and output runs
 * are then redrawn as line series, one per run, on a shared time axis with left and right value
 * axes. Series are created and removed as the run count changes, and the first of each kind keeps
 * the legend entry and the name Retranslate sets. After every sample the time axis scrolls to the
 * newest one and each value axis is refitted.
 */
#include "DiagnosisTrend.h"

#include "TextFormat.h"
#include "i18n/Strings.h"

#include "ChartPalette.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace parmix {
namespace {

// The smallest height an axis shows, so noise on a still value does not fill the chart.
constexpr double kMinimumValueRange = 1.0;
const QColor kValueColour(0, 95, 161);
const QColor kOutputColour(200, 90, 0);

// Centres the axis on the points' midpoint, with 10% headroom and at least kMinimumValueRange
// tall. Values from 20 to 30 give 19.5 to 30.5, a constant 5 gives 4.5 to 5.5, and no points give
// 0 to 1.
void FitAxis(QValueAxis* axis, const std::vector<TrendRun>& runs)
{
  bool any = false;
  double low = 0.0;
  double high = 0.0;
  for (const TrendRun& run : runs)
    for (const TrendPoint& p : run) {
      low = any ? std::min(low, p.Value) : p.Value;
      high = any ? std::max(high, p.Value) : p.Value;
      any = true;
    }
  if (!any) {
    axis->setRange(0.0, 1.0);
    return;
  }
  const double middle = (low + high) / 2.0;
  const double half = std::max(kMinimumValueRange, (high - low) * 1.1) / 2.0;
  axis->setRange(middle - half, middle + half);
}

// A unit of mA gives "name [mA]"; an empty unit adds nothing.
QString Named(const ResourceString& rs, const std::string& unit)
{
  return unit.empty() ? QTr(rs) : QTr(rs) + QStringLiteral(" [") + QString::fromStdString(unit) + QLatin1Char(']');
}

} // namespace

DiagnosisTrend::DiagnosisTrend(QWidget* parent) : QChartView(parent)
{
  setObjectName(QStringLiteral("TrendChart"));
  auto* chart = new QChart();
  chart->setMargins(QMargins(2, 2, 2, 2));
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->setBackgroundRoundness(0);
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
  SetOwnColour(*valueAxis_, kValueColour);
  SetOwnColour(*outputAxis_, kOutputColour);
  chart->addAxis(time_, Qt::AlignBottom);
  chart->addAxis(valueAxis_, Qt::AlignLeft);
  chart->addAxis(outputAxis_, Qt::AlignRight);
  setChart(chart);
  setRenderHint(QPainter::Antialiasing);
  // Clear creates the first series of each kind, so the legend and Retranslate have a series to
  // name from the start.
  Clear();
  KeepFollowingPalette(*this);
}

void DiagnosisTrend::Clear()
{
  data_.Clear();
  ShowRuns(valueLines_, {}, kValueColour, valueAxis_);
  ShowRuns(outputLines_, {}, kOutputColour, outputAxis_);
  FitAxes(0.0);
  Retranslate();
}

void DiagnosisTrend::AddSample(const DiagnosisSample& sample)
{
  data_.Add(sample);
  const std::vector<TrendRun> values = data_.ValueRuns();
  const std::vector<TrendRun> outputs = data_.OutputRuns();
  ShowRuns(valueLines_, values, kValueColour, valueAxis_);
  ShowRuns(outputLines_, outputs, kOutputColour, outputAxis_);
  FitAxes(sample.Seconds);
  FitAxis(valueAxis_, values);
  FitAxis(outputAxis_, outputs);
  Retranslate();
}

void DiagnosisTrend::ShowRuns(std::vector<QLineSeries*>& lines, const std::vector<TrendRun>& runs, const QColor& colour,
                              QValueAxis* axis)
{
  // One series per run; the first one always exists and carries the legend entry.
  const std::size_t wanted = std::max<std::size_t>(1, runs.size());
  while (lines.size() < wanted) {
    auto* line = new QLineSeries(chart());
    SetOwnColour(*line, colour);
    line->setColor(ChartColour(palette(), colour));
    chart()->addSeries(line);
    line->attachAxis(time_);
    line->attachAxis(axis);
    // Later series hide their legend markers, so a trend split by gaps still shows one legend
    // entry per quantity.
    if (!lines.empty())
      for (QLegendMarker* marker : chart()->legend()->markers(line))
        marker->setVisible(false);
    lines.push_back(line);
  }
  // Surplus series, when fewer runs remain, are taken off the chart before they are deleted.
  while (lines.size() > wanted) {
    chart()->removeSeries(lines.back());
    delete lines.back();
    lines.pop_back();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QList<QPointF> points;
    if (i < runs.size()) {
      points.reserve(static_cast<qsizetype>(runs[i].size()));
      for (const TrendPoint& p : runs[i])
        points.append(QPointF(p.Seconds, p.Value));
    }
    // A series beyond the runs is emptied; with no runs this is the one remaining first series.
    lines[i]->replace(points);
  }
}

void DiagnosisTrend::FitAxes(double now)
{
  // The time axis grows to the span, then scrolls.
  const double span = std::clamp(std::ceil(now / 60.0) * 60.0, 60.0, kSpanSeconds);
  time_->setRange(std::max(0.0, now - span), std::max(span, now));
  // With no points the value axes are reset here, because Clear does not call FitAxis.
  if (data_.PointCount() == 0) {
    valueAxis_->setRange(0.0, 1.0);
    outputAxis_->setRange(0.0, 1.0);
  }
}

void DiagnosisTrend::Retranslate()
{
  if (!valueLines_.empty())
    valueLines_.front()->setName(Named(rs::trend::rsmesswert, data_.ValueUnit()));
  if (!outputLines_.empty())
    outputLines_.front()->setName(Named(rs::trend::rsausgang, data_.OutputUnit()));
  time_->setTitleText(QTr(rs::trend::rszeit));
}

int DiagnosisTrend::PointCount() const { return static_cast<int>(data_.PointCount()); }

int DiagnosisTrend::ValueLineCount() const
{
  // Counts only series with points, since the first series stays even when there are no runs.
  return static_cast<int>(std::count_if(valueLines_.begin(), valueLines_.end(), [](const QLineSeries* s) { return s->count() > 0; }));
}

} // namespace parmix
