#pragma once
// Qt Charts draws in its own light theme whatever the desktop's. These make a chart take the
// window's palette instead: the background of a view, texts and axis lines in the text colour, the
// grid faint, and the colours of a series or an axis's labels that have their own (set with
// SetOwnColour) kept where they read on the background and moved towards the text where they would not.
#include <QColor>

class QChart;
class QChartView;
class QObject;
class QPalette;

namespace parmix {

// A colour of the chart's own as it is drawn on a chart in this palette.
QColor ChartColour(const QPalette& palette, const QColor& own);

// Marks a series or an axis's labels as drawn in their own colour.
void SetOwnColour(QObject& seriesOrAxis, const QColor& colour);

void FollowPalette(QChart& chart, const QPalette& palette);

// FollowPalette now, and again whenever the view's palette changes (the desktop switched theme).
void KeepFollowingPalette(QChartView& view);

} // namespace parmix
