/*
 * Maps the diagram's picture pixels into any target rectangle by translating and scaling the
 * painter. It then draws back to front: the background, the frame, the texts, the grid and zero
 * lines, and the transfer polyline last. DiagramPixelAt does the inverse mapping for a point in
 * the target. save and restore around the drawing leave the caller's transform, pen, font and
 * hints as they were.
 */
#include "DiagramPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace parmix {
namespace {

// Set in picture pixels, so the scale at 201 enlarges the text together with the lines.
constexpr double kFontPixels = 11.0; // Arial 8 pt at 96 dpi

// The constant is read as 0xRRGGBB with the alpha byte forced full.
QColor Rgb(unsigned rgb) { return QColor::fromRgb(0xFF000000U | rgb); } // opaque

// text.Top is the top of the line, so the baseline lands at Top plus the ascent. Anchor decides
// where X sits on the text: its left end, its right end, or its centre. Example: a 30-pixel-wide
// text centred on X 100 starts at 85.
void DrawText(QPainter& painter, const DiagramText& text)
{
  const QString s = QString::fromStdString(text.Text);
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(s);
  double left = text.X;
  if (text.Anchor == TextAnchor::Right)
    left = text.X - width;
  else if (text.Anchor == TextAnchor::Centre)
    left = text.X - width / 2.0;
  painter.drawText(QPointF(left, text.Top + metrics.ascent()), s);
}

} // namespace

void DrawDiagram(QPainter& painter, const QRectF& target, const DiagramGeometry& g, const PaintColours& colours)
{
  using G = DiagramGeometry;
  painter.save();
  painter.translate(target.topLeft());
  // Example: a target twice the picture's size scales by 2 in both directions, so every coordinate
  // below stays in picture pixels.
  painter.scale(target.width() / G::kWidth, target.height() / G::kHeight);
  // Off, so the one-pixel grid lines fall on whole pixels. It is switched on only for the transfer
  // line at 234.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  painter.fillRect(QRectF(0, 0, G::kWidth, G::kHeight), colours.Background);
  const QPen grey(colours.Legible(Rgb(G::kFrameColour)), 0); // cosmetic: one device pixel at any scale
  painter.setPen(grey);
  // The -1 keeps the right and bottom edges inside the picture's last column and row.
  painter.drawRect(QRectF(0, 0, G::kWidth - 1, G::kHeight - 1));

  QFont font(QString::fromLatin1(G::kFont));
  font.setPixelSize(static_cast<int>(kFontPixels));
  painter.setFont(font);
  painter.setPen(colours.Text);
  for (const DiagramText& text : g.OutputTexts)
    DrawText(painter, text);
  DrawText(painter, g.BeginText);
  DrawText(painter, g.EndText);
  if (g.ZeroText)
    DrawText(painter, *g.ZeroText);

  painter.setPen(grey);
  for (int row : g.GridRows)
    painter.drawLine(QPointF(G::kLineLeft, row), QPointF(G::kLineRight, row));
  // The output's zero (the last grid row) is drawn two pixels strong.
  painter.drawLine(QPointF(G::kLineLeft, G::kZeroRow + 1), QPointF(G::kLineRight, G::kZeroRow + 1));
  for (int column : g.RangeColumns)
    painter.drawLine(QPointF(column, G::kColumnTop), QPointF(column, G::kColumnBottom));
  // Drawn at x and x-1, so the zero column is two pixels wide like the zero row.
  if (g.ZeroColumn) {
    painter.drawLine(QPointF(*g.ZeroColumn, G::kColumnTop), QPointF(*g.ZeroColumn, G::kColumnBottom));
    painter.drawLine(QPointF(*g.ZeroColumn - 1, G::kColumnTop), QPointF(*g.ZeroColumn - 1, G::kColumnBottom));
  }

  if (g.LineDrawn) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen line(colours.Legible(Rgb(G::kLineColour)), G::kLineWidth);
    // Sharp corners where the polyline changes slope.
    line.setJoinStyle(Qt::MiterJoin);
    painter.setPen(line);
    QPolygonF polyline;
    for (const PixelPoint& p : g.Polyline)
      polyline << QPointF(p.X, p.Y);
    painter.drawPolyline(polyline);
  }
  painter.restore();
}

QPoint DiagramPixelAt(const QRectF& target, const QPointF& point)
{
  using G = DiagramGeometry;
  // The inverse of 200–201. Example: a target at left 10 that is 602 wide (twice the picture),
  // with the point at x 110, gives 100·301/602 = 50.
  const double x = (point.x() - target.left()) * G::kWidth / target.width();
  const double y = (point.y() - target.top()) * G::kHeight / target.height();
  // floor rather than truncation, so a point just left of or above the target gives -1, not 0.
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

} // namespace parmix
