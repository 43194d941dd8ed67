/*
 * Makes Qt charts take a widget's palette. Chart and view stand on the palette's base, texts and
 * axis lines take the text colour, and grids a faint copy of it. Colours tagged on a series or
 * axis through a dynamic property pass through PaintColours::Legible. An event filter owned by the
 * view applies this again on each palette change.
 */
#include "ChartPalette.h"

#include "PaintColours.h"

#include <QAbstractAxis>
#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLegend>
#include <QLineSeries>
#include <QPalette>

namespace parmix {
namespace {

// Name of the dynamic property holding an object's own colour. An object without it yields an
// invalid QColor, which FollowPalette takes as having no colour of its own.
constexpr const char* kOwnColour = "parmixOwnColour";

QColor OwnColour(const QObject& object) { return object.property(kOwnColour).value<QColor>(); }

// A chart stands on the palette's base, as a view's contents do.
PaintColours ChartColours(const QPalette& palette)
{
  const QColor text = palette.color(QPalette::Text);
  return {text, text, palette.color(QPalette::Base)};
}

// The view around the chart stands on the same base as the chart.
void FollowPaletteIn(QChartView& view)
{
  view.setBackgroundBrush(view.palette().color(QPalette::Base));
  if (view.chart() != nullptr)
    FollowPalette(*view.chart(), view.palette());
}

class PaletteFollower : public QObject {
public:
  // Parented to the view, so the filter lives exactly as long as the view it watches.
  explicit PaletteFollower(QChartView& view) : QObject(&view), view_(view) { view.installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == &view_ && event->type() == QEvent::PaletteChange)
      FollowPaletteIn(view_);
    // Returns false so the view still handles the palette change itself.
    return false;
  }

private:
  QChartView& view_;
};

} // namespace

QColor ChartColour(const QPalette& palette, const QColor& own) { return ChartColours(palette).Legible(own); }

void SetOwnColour(QObject& seriesOrAxis, const QColor& colour) { seriesOrAxis.setProperty(kOwnColour, colour); }

void FollowPalette(QChart& chart, const QPalette& palette)
{
  const PaintColours colours = ChartColours(palette);
  chart.setBackgroundBrush(colours.Background);
  chart.setBackgroundPen(Qt::NoPen);
  chart.setPlotAreaBackgroundVisible(false);
  chart.setTitleBrush(colours.Text);
  chart.legend()->setLabelColor(colours.Text);
  QColor grid = colours.Text;
  grid.setAlphaF(0.2F);
  for (QAbstractAxis* axis : chart.axes()) {
    const QColor own = OwnColour(*axis);
    axis->setLabelsColor(own.isValid() ? colours.Legible(own) : colours.Text);
    axis->setTitleBrush(colours.Text);
    axis->setLinePenColor(colours.Line);
    axis->setGridLineColor(grid);
    axis->setMinorGridLineColor(grid);
  }
  for (QAbstractSeries* series : chart.series()) {
    const QColor own = OwnColour(*series);
    // Only line series with an own colour are recoloured; other series keep theirs.
    if (auto* line = qobject_cast<QLineSeries*>(series); line != nullptr && own.isValid())
      line->setColor(colours.Legible(own));
  }
}

void KeepFollowingPalette(QChartView& view)
{
  FollowPaletteIn(view);
  new PaletteFollower(view);
}

} // namespace parmix
