/*
 * Turns a ProtocolPage's item list into drawing calls on any QPainter, so the PDF and the print
 * paths share one painter. ProtocolFontFamily picks the family once per process, and ProtocolFont
 * builds each text item's font from it. PaintProtocolPage walks the items in list order. It draws
 * each text with a shrink-to-fit rule, each rule as a flat-capped line of the caller's pixel
 * width, and each picture through the logo, DIP, diagram or wiring painter. The painter's state is
 * saved before the page and restored after it, so the caller's pen, font and render hints survive.
 */
#include "ProtocolPage.h"

#include "DiagramPainter.h"
#include "DipPainter.h"
#include "Pictures.h"
#include "TerminalPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace parmix {

QString ProtocolFontFamily()
{
  // The lambda runs on the first call only, so a font installed later is not picked up and every
  // page of one run uses the same family.
  static const QString family = [] {
    const QString liberation = QStringLiteral("Liberation Sans");
    if (QFontDatabase::families().contains(liberation))
      return liberation;
    return QStringLiteral("Arial");
  }();
  return family;
}

QFont ProtocolFont(const PageFont& font)
{
  QFont f(ProtocolFontFamily());
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(font.PointSize);
  f.setBold(font.Bold);
  // Real glyph outlines in the file, never a bitmap of them.
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}

void PaintProtocolPage(QPainter& painter, const ProtocolPage& page, const PagePictures& pictures, double rulePixels)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  for (const PageItem& item : page.Items) {
    switch (item.Type) {
    case PageItem::Kind::Text: {
      // An empty text sets neither font nor pen and leaves no trace on the page.
      if (item.Text.empty())
        break;
      const QString text = QString::fromStdString(item.Text);
      QFont font = ProtocolFont(item.Font);
      // A label longer than its column (French) is set smaller rather than run into the values.
      const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
      // Example: a label 120 pixels wide in an 80-pixel box is scaled by 80/120, so a 9-point font
      // becomes 6 points. A box width of 0 means unlimited room and no shrinking.
      if (item.Box.width() > 0 && advance > item.Box.width())
        font.setPointSizeF(font.pointSizeF() * item.Box.width() / advance);
      painter.setFont(font);
      painter.setPen(Qt::black);
      const QFontMetricsF metrics(font, painter.device());
      // advance is the width before shrinking. Capping it at the box width makes a shrunk text,
      // now about as wide as the box, start at the box's left edge and end at its right edge.
      const double left = item.AlignRight ? item.Box.right() - std::min(advance, item.Box.width()) : item.Box.left();
      // drawText places text on its baseline, so the ascent is added to put the text's top at the
      // box's top.
      painter.drawText(QPointF(left, item.Box.top() + metrics.ascent()), text);
      break;
    }
    case PageItem::Kind::Rule:
      // The flat cap keeps the line from reaching half a pen width past either end of the box.
      painter.setPen(QPen(Qt::black, rulePixels, Qt::SolidLine, Qt::FlatCap));
      painter.drawLine(item.Box.topLeft(), item.Box.topRight());
      break;
    case PageItem::Kind::Picture:
      switch (item.Picture) {
      case PagePicture::Logo:
        DrawLogoOnPaper(painter, item.Box);
        break;
      case PagePicture::DipS1: DrawDipBlock(painter, item.Box, pictures.DipBlocks[0]); break;
      case PagePicture::DipS2: DrawDipBlock(painter, item.Box, pictures.DipBlocks[1]); break;
      case PagePicture::Diagram: DrawDiagram(painter, item.Box, pictures.Diagram, PaintColours::OnPaper()); break;
      case PagePicture::Wiring: DrawWiring(painter, item.Box, pictures.WiringPicture, PaintColours::OnPaper()); break;
      }
      break;
    }
  }
  painter.restore();
}

} // namespace parmix
