#include "PdfProtocolLayout.h"

#include "LowerBlockFlow.h"

#include <algorithm>

namespace parmix {
namespace {

// Positions of the elements in the content frame, in points: (left, top, width, height).
struct Box {
  double Left, Top, Width, Height;
};
constexpr Box kLogo{40, 16, 150, 112};
constexpr Box kTitle{212, 100, 262, 30};
constexpr Box kLabelColumn{40, 152, 164, 496};
constexpr Box kValueColumn{212, 152, 260, 496};
constexpr Box kThirdColumn{336, 152, 138, 496};
// The second page's values end before the temperatures; a longer heading is set smaller.
constexpr Box kCharacteristicValueColumn{212, 152, 336 - 212 - 8, 496};
constexpr Box kPcNote{212, 400, 256, 30};
constexpr Box kDipS1{212, 416, 116, 40};
constexpr Box kDipS2{336, 416, 116, 40};
constexpr Box kDipCaption{40, 424, 100, 30};
constexpr Box kSwitchNames{212, 460, 233, 18};
constexpr Box kDiagram{212, 492, 233, 133};
constexpr Box kWiring{40, 504, 156, 112};
constexpr Box kDate{176, 664, 100, 18};
constexpr Box kSignatureRule{176, 684, 300, 1};
constexpr Box kSignatureCaption{176, 688, 292, 15};
constexpr Box kFooterRule{0, 728, 520, 1};
constexpr Box kFooter{4, 732, 512, 36};
// Every page: the provenance right of the logo and above the title, the page number at the foot.
constexpr Box kProvenance{212, 16, 308, 11};
constexpr double kProvenancePitch = 11.0;
constexpr Box kPageNumber{420, 754, 100, 12};

constexpr PageFont kTitleFont{16, true};
constexpr PageFont kBodyFont{12, false};
constexpr PageFont kFooterFont{10, false};
constexpr PageFont kSmallFont{9, false};

// " S1", 33 blanks, "S2": the names under the two DIP pictures.
const std::string kSwitchNamesText = " S1" + std::string(33, ' ') + "S2";

class PageBuilder {
public:
  explicit PageBuilder(double pixelsPerPoint) : scale_(pixelsPerPoint) {}

  QRectF Rect(const Box& b) const
  {
    return {(pdf::kFrameLeft + b.Left) * scale_, (pdf::kFrameTop + b.Top) * scale_, b.Width * scale_, b.Height * scale_};
  }
  void Text(const Box& b, std::string text, PageFont font, int line = 0, double pitch = pdf::kLinePitch)
  {
    QRectF r = Rect(b);
    r.translate(0, line * pitch * scale_);
    page_.Items.push_back({PageItem::Kind::Text, r, std::move(text), font, PagePicture::Logo, false});
  }
  void RightAlignedText(const Box& b, std::string text, PageFont font)
  {
    page_.Items.push_back({PageItem::Kind::Text, Rect(b), std::move(text), font, PagePicture::Logo, true});
  }
  void Picture(const QRectF& r, PagePicture picture) { page_.Items.push_back({PageItem::Kind::Picture, r, {}, {}, picture, false}); }
  void Picture(const Box& b, PagePicture picture) { Picture(Rect(b), picture); }
  void Rule(const Box& b) { page_.Items.push_back({PageItem::Kind::Rule, Rect(b), {}, {}, PagePicture::Logo, false}); }
  // A frame position in device pixels.
  double Y(double frameTop) const { return (pdf::kFrameTop + frameTop) * scale_; }
  std::size_t Count() const { return page_.Items.size(); }
  ProtocolPage Take() { return std::move(page_); }

private:
  double scale_;
  ProtocolPage page_;
};

// The date and the signature line with its caption.
void Signature(PageBuilder& b, const ProtocolContent& c)
{
  b.Text(kDate, c.Date, kBodyFont);
  b.Rule(kSignatureRule);
  b.Text(kSignatureCaption, c.SignatureCaption, kBodyFont);
}

// The logo keeps its proportions inside its box, at the box's top-left corner.
QRectF LogoRect(const PageBuilder& b, const QSizeF& logoSize)
{
  const QRectF box = b.Rect(kLogo);
  if (logoSize.isEmpty())
    return box;
  const double ratio = std::min(box.width() / logoSize.width(), box.height() / logoSize.height());
  return {box.topLeft(), logoSize * ratio};
}

// The first page, and a page of its own for the lower block when the rows leave it no room.
std::vector<ProtocolPage> FirstPages(const ProtocolContent& c, const QSizeF& logoSize, double scale)
{
  PageBuilder b(scale);
  b.Picture(LogoRect(b, logoSize), PagePicture::Logo);
  b.Text(kTitle, c.Title, kTitleFont);
  for (std::size_t i = 0; i < c.Rows.size(); ++i) {
    b.Text(kLabelColumn, c.Rows[i].Label, kBodyFont, static_cast<int>(i));
    b.Text(kValueColumn, c.Rows[i].Value, kBodyFont, static_cast<int>(i));
  }
  if (!c.Footer.empty()) {
    b.Rule(kFooterRule);
    b.Text(kFooter, c.Footer, kFooterFont);
  }
  const std::size_t firstLowerItem = b.Count();
  b.Text(kPcNote, c.PcNote, kBodyFont);
  b.Picture(kDipS1, PagePicture::DipS1);
  b.Picture(kDipS2, PagePicture::DipS2);
  b.Text(kDipCaption, c.DipCaption, kBodyFont);
  b.Text(kSwitchNames, kSwitchNamesText, kBodyFont);
  b.Picture(kDiagram, PagePicture::Diagram);
  b.Picture(kWiring, PagePicture::Wiring);
  // The signature goes on the last page: here, unless the characteristic page follows.
  const bool signatureHere = !c.Characteristic;
  if (signatureHere)
    Signature(b, c);

  LowerBlockRoom room;
  room.RowsBottom = b.Y(kLabelColumn.Top + static_cast<double>(c.Rows.size()) * pdf::kLinePitch);
  room.BlockTop = b.Y(c.PcNote.empty() ? kDipS1.Top : kPcNote.Top);
  room.BlockBottom = signatureHere ? b.Y(kSignatureCaption.Top + kSignatureCaption.Height)
                                   : b.Y(std::max(kDiagram.Top + kDiagram.Height, kWiring.Top + kWiring.Height));
  room.PageLimit = b.Y(c.Footer.empty() ? pdf::kFrameHeight : kFooterRule.Top);
  room.NewPageTop = b.Y(kLabelColumn.Top);
  return FlowLowerBlock(b.Take(), firstLowerItem, room);
}

ProtocolPage CharacteristicPage(const ProtocolContent& c, double scale)
{
  const CharacteristicPageContent& page = *c.Characteristic;
  PageBuilder b(scale);
  b.Text(kTitle, page.Title, kTitleFont);
  for (std::size_t i = 0; i < page.Rows.size(); ++i) {
    const int line = static_cast<int>(i);
    b.Text(kLabelColumn, page.Rows[i].Label, kBodyFont, line);
    b.Text(kCharacteristicValueColumn, page.Rows[i].Value, kBodyFont, line);
    b.Text(kThirdColumn, page.Rows[i].Temperature, kBodyFont, line);
  }
  Signature(b, c);
  return b.Take();
}

// The provenance and the page number, on every page.
void AddProvenanceAndPageNumbers(std::vector<ProtocolPage>& pages, const ProtocolContent& c, double scale)
{
  for (std::size_t i = 0; i < pages.size(); ++i) {
    PageBuilder b(scale);
    for (std::size_t line = 0; line < c.Provenance.size(); ++line)
      b.Text(kProvenance, c.Provenance[line], kSmallFont, static_cast<int>(line), kProvenancePitch);
    b.RightAlignedText(kPageNumber, PageNumberText(c, i + 1, pages.size()), kSmallFont);
    const ProtocolPage furniture = b.Take();
    pages[i].Items.insert(pages[i].Items.end(), furniture.Items.begin(), furniture.Items.end());
  }
}

} // namespace

std::vector<ProtocolPage> PdfProtocolPages(const ProtocolContent& content, const QSizeF& logoSize, double pixelsPerPoint)
{
  std::vector<ProtocolPage> pages = FirstPages(content, logoSize, pixelsPerPoint);
  if (content.Characteristic)
    pages.push_back(CharacteristicPage(content, pixelsPerPoint));
  AddProvenanceAndPageNumbers(pages, content, pixelsPerPoint);
  return pages;
}

} // namespace parmix
