#pragma once
// Draws the transfer-function diagram (DiagramGeometry) on any QPainter: the window's picture, a
// PDF page or a printer. The geometry is in pixels of the 301 × 173 picture; the painter maps it
// into the target rectangle, so lines and texts stay crisp at any scale.
#include "PaintColours.h"
#include "kv73000/DiagramGeometry.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace parmix {

// The texts in the colours' text colour on their background; the frame, grid and transfer line in
// their own colours where those read on it (paper unless told).
void DrawDiagram(QPainter& painter, const QRectF& target, const DiagramGeometry& diagram,
                 const PaintColours& colours = PaintColours::OnPaper());

// The paper's colours on another background.
inline void DrawDiagram(QPainter& painter, const QRectF& target, const DiagramGeometry& diagram, const QColor& background)
{
  PaintColours colours = PaintColours::OnPaper();
  colours.Background = background;
  DrawDiagram(painter, target, diagram, colours);
}

// The picture pixel under a point of the target rectangle (for the read-out under the mouse).
QPoint DiagramPixelAt(const QRectF& target, const QPointF& point);

} // namespace parmix
