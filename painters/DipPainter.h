#pragma once
// Draws one DIP switch block (IDB_DIP10 with its ten switches set from a DipBlock) on any QPainter,
// in the pixels of the 116 × 40 picture mapped into the target rectangle.
#include "kv73000/DipBlocks.h"

#include <QRectF>
#include <QSize>

class QPainter;

namespace parmix {

inline constexpr QSize kDipPictureSize{116, 40};

void DrawDipBlock(QPainter& painter, const QRectF& target, const DipBlock& block);

} // namespace parmix
