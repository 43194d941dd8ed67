// Nothing on a protocol page covers anything else, for the longest configuration of each kind, in
// every language and unit, on the PDF and on paper (a QPrinter writing a file): the words poppler
// reads back never overlap one another, and no word runs into a picture it does not belong to.
#include "LongestConfigurations.h"
#include "PdfProtocolLayout.h"
#include "PdfText.h"
#include "ProtocolPdf.h"
#include "ProtocolPrinting.h"

#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace parmix::test {
namespace {

// Poppler's word boxes span the font's ascent and descent, which overlap slightly between lines set
// at the body's pitch; a real overprint covers far more.
constexpr double kSlack = 1.5; // points

struct PictureBox {
  int Page;
  QRectF Box; // points from the paper's top-left corner
};

bool Overlap(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0) > kSlack; }

bool Overlap(const PdfWord& a, const PdfWord& b)
{
  return a.Page == b.Page && Overlap(a.XMin, a.XMax, b.XMin, b.XMax) && Overlap(a.YMin, a.YMax, b.YMin, b.YMax);
}

// A picture's own texts (switch numbers, axis labels) stand in it; their glyph boxes may reach a
// little past its edge.
bool OfPicture(const PdfWord& w, const QRectF& r) { return r.contains(QPointF((w.XMin + w.XMax) / 2, (w.YMin + w.YMax) / 2)); }

bool Touches(const PdfWord& w, const QRectF& r)
{
  return Overlap(w.XMin, w.XMax, r.left(), r.right()) && Overlap(w.YMin, w.YMax, r.top(), r.bottom());
}

std::vector<PictureBox> Pictures(const std::vector<ProtocolPage>& pages, double pointsPerPixel, QPointF offset)
{
  std::vector<PictureBox> boxes;
  for (std::size_t page = 0; page < pages.size(); ++page)
    for (const PageItem& item : pages[page].Items)
      if (item.Type == PageItem::Kind::Picture) {
        const QRectF r = item.Box;
        boxes.push_back({static_cast<int>(page), QRectF(r.topLeft() * pointsPerPixel + offset, r.size() * pointsPerPixel)});
      }
  return boxes;
}

// Every overprint on the pages, as text for the failure message.
std::vector<std::string> Overprints(const std::vector<PdfWord>& words, const std::vector<PictureBox>& pictures)
{
  std::vector<std::string> found;
  for (std::size_t i = 0; i < words.size(); ++i) {
    for (std::size_t j = i + 1; j < words.size(); ++j)
      if (Overlap(words[i], words[j]))
        found.push_back("\"" + words[i].Text.toStdString() + "\" and \"" + words[j].Text.toStdString() + "\"");
    for (const PictureBox& picture : pictures)
      if (picture.Page == words[i].Page && Touches(words[i], picture.Box) && !OfPicture(words[i], picture.Box))
        found.push_back("\"" + words[i].Text.toStdString() + "\" and a picture");
  }
  for (std::size_t i = 0; i < pictures.size(); ++i)
    for (std::size_t j = i + 1; j < pictures.size(); ++j)
      if (pictures[i].Page == pictures[j].Page && pictures[i].Box.intersects(pictures[j].Box))
        found.push_back("two pictures");
  return found;
}

// The page's own items, measured in the protocol font: a text covered whole by a picture or by
// another text shows up here, where poppler would read it back unharmed.
std::vector<std::string> LayoutOverprints(const std::vector<ProtocolPage>& pages, QPaintDevice* device)
{
  std::vector<std::string> found;
  for (const ProtocolPage& page : pages) {
    std::vector<std::pair<std::string, QRectF>> boxes;
    for (const PageItem& item : page.Items) {
      if (item.Type == PageItem::Kind::Picture) {
        boxes.emplace_back("a picture", item.Box);
      } else if (item.Type == PageItem::Kind::Text && !item.Text.empty()) {
        const QFontMetricsF metrics(ProtocolFont(item.Font), device);
        double width = metrics.horizontalAdvance(QString::fromStdString(item.Text));
        if (item.Box.width() > 0)
          width = std::min(width, item.Box.width()); // set smaller to fit
        const double left = item.AlignRight ? item.Box.right() - width : item.Box.left();
        boxes.emplace_back("\"" + item.Text + "\"", QRectF(left, item.Box.top(), width, metrics.ascent() + metrics.descent() * 0.5));
      }
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (boxes[i].second.intersects(boxes[j].second))
          found.push_back(boxes[i].first + " and " + boxes[j].first);
  }
  return found;
}

struct Case {
  NamedConfiguration Configuration;
  std::string Language;
  TempUnit Unit;
};

std::vector<Case> Cases()
{
  std::vector<Case> cases;
  for (const NamedConfiguration& c : LongestConfigurations())
    for (const char* language : {"de", "en", "fr"})
      for (TempUnit unit : {TempUnit::Celsius, TempUnit::Fahrenheit})
        cases.push_back({c, language, unit});
  return cases;
}

std::string NameOf(const Case& c)
{
  return c.Configuration.Name + ", " + c.Language + (c.Unit == TempUnit::Celsius ? ", °C" : ", °F");
}

ProtocolContent ContentOf(const Case& c)
{
  ProtocolSettings s = Settings(c.Language);
  s.Unit = c.Unit;
  s.Date = {31, 12, 2013, 23, 59};
  s.Origin = c.Configuration.Origin;
  return BuildProtocolContent(c.Configuration.Params, c.Configuration.Kind, s);
}

// Each page read back names its number and the configuration's origin; the signature caption is on
// the last page only.
void ExpectFurnitureOnEveryPage(const std::vector<PdfWord>& words, const ProtocolContent& content, int pages,
                                const std::string& name)
{
  const QString source = QString::fromStdString(content.Provenance.front()).simplified();
  const QString signature = QString::fromStdString(content.SignatureCaption).simplified();
  for (int page = 0; page < pages; ++page) {
    const QString text = PageText(words, page).replace("&apos;", "'").simplified(); // pdftotext's markup
    EXPECT_TRUE(text.contains(QString::fromStdString(PageNumberText(content, page + 1, pages)))) << name << ", page " << page;
    EXPECT_TRUE(text.contains(source)) << name << ", page " << page << ": " << text.toStdString();
    EXPECT_EQ(text.contains(signature), page == pages - 1) << name << ", page " << page;
  }
}

class NoOverprint : public ::testing::Test {
protected:
  void TearDown() override { Settings("de"); }
  QTemporaryDir dir_;
};

TEST_F(NoOverprint, OnThePdf)
{
  for (const Case& c : Cases()) {
    const ProtocolContent content = ContentOf(c);
    const QString path = dir_.filePath("p.pdf");
    ASSERT_EQ(WriteProtocolPdf(path, content), QString());
    const auto pages = PdfProtocolPages(content, QSizeF(300, 64), 1.0);
    const auto words = PdfWords(path);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(Overprints(words, Pictures(pages, 1.0, QPointF(0, 0))), // the layout counts from the paper
              std::vector<std::string>())
        << NameOf(c);
    EXPECT_EQ(PdfPageCount(path), static_cast<int>(pages.size())) << NameOf(c);
    ExpectFurnitureOnEveryPage(words, content, static_cast<int>(pages.size()), NameOf(c));
    QPdfWriter writer(dir_.filePath("measure.pdf"));
    writer.setResolution(72);
    EXPECT_EQ(LayoutOverprints(pages, &writer), std::vector<std::string>()) << NameOf(c);
  }
}

TEST_F(NoOverprint, OnPaper)
{
  for (const Case& c : Cases()) {
    const ProtocolContent content = ContentOf(c);
    const QString path = dir_.filePath("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    const PrinterGeometry geometry = PrinterGeometryOf(printer);
    ASSERT_TRUE(PrintProtocol(printer, content));
    const auto pages = PrintProtocolPages(content, QSize(300, 64), geometry);
    const double pointsPerPixel = 72.0 / geometry.DpiX;
    const auto words = PdfWords(path);
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(Overprints(words, Pictures(pages, pointsPerPixel,
                                         QPointF(geometry.OffsetX, geometry.OffsetY) * pointsPerPixel)),
              std::vector<std::string>())
        << NameOf(c);
    EXPECT_EQ(PdfPageCount(path), static_cast<int>(pages.size())) << NameOf(c);
    ExpectFurnitureOnEveryPage(words, content, static_cast<int>(pages.size()), NameOf(c));
    EXPECT_EQ(LayoutOverprints(pages, &printer), std::vector<std::string>()) << NameOf(c);
  }
}

// Rows that leave the lower block no room on the page: it goes onto a page of its own, whole.
TEST_F(NoOverprint, LowerBlockTooLowGoesToTheNextPage)
{
  ProtocolContent content = ContentOf(Cases().front());
  for (int i = 0; i < 30; ++i)
    content.Rows.push_back({"Zeile", std::to_string(i)});
  const QString path = dir_.filePath("long.pdf");
  ASSERT_EQ(WriteProtocolPdf(path, content), QString());
  const auto pages = PdfProtocolPages(content, QSizeF(300, 64), 1.0);
  ASSERT_EQ(pages.size(), 2U);
  const auto words = PdfWords(path);
  EXPECT_EQ(Overprints(words, Pictures(pages, 1.0, QPointF(0, 0))), std::vector<std::string>());
  EXPECT_TRUE(FindWord(words, "DIP-Schalter", 1)) << "the lower block on the second page";
  EXPECT_TRUE(FindWord(words, "Unterschrift", 1));
  EXPECT_FALSE(FindWord(words, "DIP-Schalter", 0));
}

} // namespace
} // namespace parmix::test
