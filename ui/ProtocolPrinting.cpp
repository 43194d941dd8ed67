#include "ProtocolPrinting.h"

#include "ProtocolLogo.h"
#include "ProtocolPage.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace parmix {

PrinterGeometry PrinterGeometryOf(QPrinter& printer)
{
  PrinterGeometry g;
  g.DpiX = printer.logicalDpiX();
  g.DpiY = printer.logicalDpiY();
  // The painter's origin is the printable area's corner; the layout counts from the paper's.
  const QRect paper = printer.pageLayout().fullRectPixels(g.DpiX);
  const QRect printable = printer.pageLayout().paintRectPixels(g.DpiX);
  g.OffsetX = printable.left() - paper.left();
  g.OffsetY = printable.top() - paper.top();
  g.LineH11 = LineHeightOf(QFontMetricsF(ProtocolFont(print::kBodyFont), &printer).height());
  g.LineH9 = LineHeightOf(QFontMetricsF(ProtocolFont(print::kSmallFont), &printer).height());
  return g;
}

bool PrintProtocol(QPrinter& printer, const ProtocolContent& content)
{
  const PrinterGeometry geometry = PrinterGeometryOf(printer);
  const std::vector<ProtocolPage> pages = PrintProtocolPages(content, ProtocolLogoSize().toSize(), geometry);
  const PagePictures pictures{content.DipBlocks, content.Diagram, content.WiringPicture}; // the logo as vectors

  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  // A half-point rule, so the signature line shows on any printer.
  const double rulePixels = 0.5 * geometry.DpiY / 72.0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0)
      printer.newPage();
    PaintProtocolPage(painter, pages[i], pictures, rulePixels);
  }
  painter.end();
  return true;
}

} // namespace parmix
