#include "PrintProtocolLayout.h"

#include "Helpers.h"
#include "LowerBlockFlow.h"

#include <cmath>

namespace parmix {
namespace {

using print::kPageLeft;
using print::kPageTop;

// " S1" without its leading blank: "S1", 34 blanks, "S2" under the DIP pictures.
const std::string kSwitchNamesText = "S1" + std::string(34, ' ') + "S2";

class PrintPageBuilder {
public:
  explicit PrintPageBuilder(const PrinterGeometry& p) : p_(p) {}

  // Horizontal and vertical positions as a sum of millimetre distances, each converted on its own.
  double X(std::initializer_list<int> mm) const { return Sum(mm, p_.DpiX) - p_.OffsetX; }
  double Y(std::initializer_list<int> mm) const { return Sum(mm, p_.DpiY) - p_.OffsetY; }

  // width: the room the text has before the next column (0: no limit).
  void Text(double x, double y, std::string text, PageFont font, double width = 0)
  {
    page_.Items.push_back({PageItem::Kind::Text, QRectF(x, y, width, 0), std::move(text), font, PagePicture::Logo, false});
  }
  // A text that ends at right, set smaller when it needs more than width.
  void RightAlignedText(double right, double y, std::string text, PageFont font, double width)
  {
    page_.Items.push_back({PageItem::Kind::Text, QRectF(right - width, y, width, 0), std::move(text), font, PagePicture::Logo, true});
  }
  void Picture(const QRectF& r, PagePicture picture) { page_.Items.push_back({PageItem::Kind::Picture, r, {}, {}, picture, false}); }
  void Line(double x0, double x1, double y) { page_.Items.push_back({PageItem::Kind::Rule, QRectF(QPointF(x0, y), QPointF(x1, y)), {}, {}, PagePicture::Logo, false}); }
  ProtocolPage Take() { return std::move(page_); }
  std::size_t Count() const { return page_.Items.size(); }

private:
  static double Sum(std::initializer_list<int> mm, int dpi)
  {
    int pixels = 0;
    for (int d : mm)
      pixels += MmToPrinterPixels(d, dpi);
    return pixels;
  }
  const PrinterGeometry& p_;
  ProtocolPage page_;
};

// The date and the signature line with its caption; returns the caption's foot.
double Signature(PrintPageBuilder& b, const ProtocolContent& c, const PrinterGeometry& p)
{
  const double signatureLeft = b.X({kPageLeft, 45});
  const double dateTop = b.Y({kPageTop, 220});
  b.Text(signatureLeft, dateTop, c.Date, print::kBodyFont);
  const double signatureY = dateTop + p.LineH11; // the 11 pt pitch: the date's line, not the caption's
  b.Text(signatureLeft, signatureY, c.SignatureCaption, print::kSmallFont);
  b.Line(signatureLeft, b.X({kPageLeft, 145}), signatureY);
  return signatureY + p.LineH9;
}

// The first page, and a page of its own for the lower block when the rows leave it no room.
std::vector<ProtocolPage> FirstPages(const ProtocolContent& c, const QSize& logoPixels, const PrinterGeometry& p)
{
  PrintPageBuilder b(p);
  const double left = b.X({kPageLeft});
  const double values = b.X({kPageLeft, 60});
  b.Picture(QRectF(QPointF(left, b.Y({kPageTop})), QPointF(b.X({kPageLeft, print::kLogoWidth}), b.Y({kPageTop, LogoHeightMm(logoPixels)}))),
            PagePicture::Logo);
  b.Text(values, b.Y({kPageTop, 26}), c.Title, print::kTitleFont);

  // One LineH a row; the table's empty rows make the double advances.
  double y = b.Y({kPageTop, 45});
  const double labelRoom = values - b.X({kPageLeft, 2}); // the label column ends 2 mm before the values
  for (const ProtocolRow& row : c.Rows) {
    b.Text(left, y, row.Label, print::kBodyFont, labelRoom);
    b.Text(values, y, row.Value, print::kBodyFont);
    y += p.LineH11;
  }
  if (!c.Footer.empty()) {
    b.Line(b.X({21}), b.X({196}), b.Y({kPageTop, 254}));
    b.Text(b.X({21}), b.Y({kPageTop, 255}), c.Footer, print::kSmallFont);
  }

  const std::size_t firstLowerItem = b.Count();
  b.Text(values, b.Y({kPageTop, 130}), c.PcNote, print::kBodyFont);
  b.Text(left, b.Y({kPageTop, 138}), c.DipCaption, print::kBodyFont);
  const double dipTop = b.Y({kPageTop, 135});
  const double dipBottom = b.Y({kPageTop, 148});
  b.Picture(QRectF(QPointF(values, dipTop), QPointF(b.X({kPageLeft, 99}), dipBottom)), PagePicture::DipS1);
  b.Picture(QRectF(QPointF(b.X({kPageLeft, 102}), dipTop), QPointF(b.X({kPageLeft, 141}), dipBottom)), PagePicture::DipS2);
  b.Picture(QRectF(QPointF(left, b.Y({kPageTop, 160})), QPointF(b.X({kPageLeft, 50}), b.Y({kPageTop, 196}))), PagePicture::Wiring);
  b.Picture(QRectF(QPointF(values, b.Y({kPageTop, 160})), QPointF(b.X({kPageLeft, 125}), b.Y({kPageTop, 207}))), PagePicture::Diagram);
  b.Text(values, b.Y({kPageTop, 149}), kSwitchNamesText, print::kBodyFont);

  // The signature goes on the last page: here, unless the characteristic page follows.
  const bool signatureHere = !c.Characteristic;
  const double signatureBottom = signatureHere ? Signature(b, c, p) : b.Y({kPageTop, 207}); // or the diagram's foot

  LowerBlockRoom room;
  room.RowsBottom = y;
  room.BlockTop = c.PcNote.empty() ? dipTop : b.Y({kPageTop, 130});
  room.BlockBottom = signatureBottom;
  room.PageLimit = b.Y({kPageTop, 254}); // the footer rule's line, also where no footer is printed
  room.NewPageTop = b.Y({kPageTop, 45});
  return FlowLowerBlock(b.Take(), firstLowerItem, room);
}

ProtocolPage CharacteristicPage(const ProtocolContent& c, const PrinterGeometry& p)
{
  const CharacteristicPageContent& page = *c.Characteristic;
  PrintPageBuilder b(p);
  const double left = b.X({kPageLeft});
  const double values = b.X({kPageLeft, 45});
  const double temperatures = b.X({kPageLeft, 60, 30});
  const double valueRoom = temperatures - b.X({kPageLeft, 45, 2}); // a longer heading is set smaller
  b.Text(values, b.Y({kPageTop, 26}), page.Title, print::kCharacteristicTitleFont);
  double y = b.Y({kPageTop, 45});
  for (const CharacteristicPageContent::Row& row : page.Rows) {
    b.Text(left, y, row.Label, print::kBodyFont);
    b.Text(values, y, row.Value, print::kBodyFont, valueRoom);
    b.Text(temperatures, y, row.Temperature, print::kBodyFont);
    y += p.LineH11;
  }
  Signature(b, c, p);
  return b.Take();
}

// The provenance right of the logo and above the title, and the page number at the foot, on every
// page.
void AddProvenanceAndPageNumbers(std::vector<ProtocolPage>& pages, const ProtocolContent& c, const PrinterGeometry& p)
{
  for (std::size_t i = 0; i < pages.size(); ++i) {
    PrintPageBuilder b(p);
    const double left = b.X({kPageLeft, 60});
    const double right = b.X({196});
    double y = b.Y({kPageTop});
    for (const std::string& line : c.Provenance) {
      b.Text(left, y, line, print::kSmallFont, right - left);
      y += p.LineH9;
    }
    b.RightAlignedText(right, b.Y({kPageTop, 262}), PageNumberText(c, i + 1, pages.size()), print::kSmallFont,
                       b.X({kPageLeft, 60}) - b.X({kPageLeft}));
    const ProtocolPage furniture = b.Take();
    pages[i].Items.insert(pages[i].Items.end(), furniture.Items.begin(), furniture.Items.end());
  }
}

} // namespace

int LineHeightOf(double textHeightPixels) { return static_cast<int>(std::lround(1.2 * textHeightPixels)); }

int LogoHeightMm(const QSize& logoPixels)
{
  if (logoPixels.isEmpty())
    return 0;
  const double ratio = static_cast<double>(logoPixels.width()) / logoPixels.height();
  return static_cast<int>(std::lround(print::kLogoWidth / ratio));
}

std::vector<ProtocolPage> PrintProtocolPages(const ProtocolContent& content, const QSize& logoPixels,
                                             const PrinterGeometry& printer)
{
  std::vector<ProtocolPage> pages = FirstPages(content, logoPixels, printer);
  if (content.Characteristic)
    pages.push_back(CharacteristicPage(content, printer));
  AddProvenanceAndPageNumbers(pages, content, printer);
  return pages;
}

} // namespace parmix
