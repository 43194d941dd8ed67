#pragma once
// One protocol page as a list of things to draw, in the pixels of the device it is drawn on (a PDF
// writer or a printer). The PDF layout (positions in points) and the print layout (positions in
// millimetres) each produce these pages; PaintProtocolPage draws them on any QPainter.
#include "kv73000/DiagramGeometry.h"
#include "kv73000/DipBlocks.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QPainter;

namespace parmix {

struct PageFont {
  double PointSize = 12.0;
  bool Bold = false;
};

// Which of the content's pictures a picture item shows.
enum class PagePicture { Logo, DipS1, DipS2, Diagram, Wiring };

struct PageItem {
  enum class Kind { Text, Picture, Rule };
  Kind Type = Kind::Text;
  // Text: the top-left corner of the text's line (its top, not its baseline); a width above 0 is
  // the room the text has (a longer one is set smaller to fit). Picture: the box the
  // picture is stretched into. Rule: a horizontal line from the top-left to the top-right corner.
  QRectF Box;
  std::string Text;
  PageFont Font;
  PagePicture Picture = PagePicture::Logo;
  bool AlignRight = false; // Text: ends at the box's right edge instead of starting at its left
};

// The pictures the items refer to.
struct PagePictures {
  std::array<DipBlock, 2> DipBlocks{};
  DiagramGeometry Diagram;
  std::string WiringPicture;
};

struct ProtocolPage {
  std::vector<PageItem> Items;
};

// The font family of the protocol's texts: Liberation Sans (the metric twin of Arial), or Arial
// where it is not installed.
QString ProtocolFontFamily();
// The protocol font at a point size; the device the painter paints on scales it.
QFont ProtocolFont(const PageFont& font);

// Draws the items in order. rulePixels: the width of the rules in device pixels.
void PaintProtocolPage(QPainter& painter, const ProtocolPage& page, const PagePictures& pictures, double rulePixels);

} // namespace parmix
