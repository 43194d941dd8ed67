#pragma once
// Draws the transfer-function diagram (DiagramGeometry) on any QPainter: the window's picture, a
// PDF page or a printer. The geometry is in pixels of the 301 × 173 picture; the painter maps it
// into the target rectangle, so lines and texts stay crisp at any scale.
#include "kv73000/DiagramGeometry.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace parmix {

// background: the picture's fill (the window's colour behind it; white on paper).
void DrawDiagram(QPainter& painter, const QRectF& target, const DiagramGeometry& diagram, const QColor& background);

// The picture pixel under a point of the target rectangle (for the read-out under the mouse).
QPoint DiagramPixelAt(const QRectF& target, const QPointF& point);

} // namespace parmix
