#pragma once
// The protocol's PDF layout: an A4 page with a 522 × 768 point content frame 52 points from the left
// and 36 from the top edge, every element at its point position in the frame.
#include "ProtocolContent.h"
#include "ProtocolPage.h"

#include <QSizeF>

#include <vector>

namespace parmix {

namespace pdf {
inline constexpr double kFrameLeft = 52.0;
inline constexpr double kFrameTop = 36.0;
inline constexpr double kFrameHeight = 768.0;
inline constexpr double kLinePitch = 14.0; // leading of the text blocks
inline constexpr double kRuleWidth = 0.5;  // points
} // namespace pdf

// The pages in device pixels of a writer with pixelsPerPoint (its resolution / 72). logoSize: the
// logo bitmap's size, whose proportions the logo keeps.
std::vector<ProtocolPage> PdfProtocolPages(const ProtocolContent& content, const QSizeF& logoSize, double pixelsPerPoint);

} // namespace parmix
