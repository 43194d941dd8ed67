// Printing on a 600 dpi PDF printer whose printable area starts 4 mm in: each millimetre distance
// converted on its own, the offsets subtracted, the texts still at their paper positions.
#include "PdfText.h"
#include "ProtocolFixture.h"
#include "ProtocolPrinting.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace parmix::test {
namespace {

// Checks protocol printing against a PDF printer at 600 dpi on A4 with 4 mm margins, which each
// test gets fresh in its own temporary folder. One test reads the geometry taken from the printer.
// One lays out pages from a hand-set geometry and checks item boxes in device pixels. Two print
// real PDFs and read their words back through the PdfText helpers, checking positions in points
// and what each page holds.
class ProtocolPrint : public ::testing::Test {
protected:
  void SetUp() override
  {
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(dir_.filePath("print.pdf"));
    printer_.setResolution(600);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    printer_.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
  }
  QTemporaryDir dir_;
  QPrinter printer_{QPrinter::HighResolution};
};

// Turns 600 dpi device pixels into PDF points at 72 per inch, so 826 px gives 99.12 pt.
double PointsOfPixels(double pixels) { return pixels * 72.0 / 600.0; }

TEST_F(ProtocolPrint, PrinterGeometry)
{
  const PrinterGeometry g = PrinterGeometryOf(printer_);
  EXPECT_EQ(g.DpiX, 600);
  EXPECT_EQ(g.OffsetX, printer_.pageLayout().paintRectPixels(600).left());
  // 4 mm at 600 dpi is 94.49 px, hence the tolerance of 3.
  EXPECT_NEAR(g.OffsetX, 94, 3) << "about 4 mm (the printer rounds its margins to whole points)";
  EXPECT_GT(g.LineH11, g.LineH9);
}

TEST_F(ProtocolPrint, EachDistanceConvertedOnItsOwn)
{
  // Fixed offsets of 94 px and fixed line pitches make every expected position exact, whatever the
  // printer reports.
  PrinterGeometry g;
  g.OffsetX = 94;
  g.OffsetY = 94;
  g.LineH11 = 100;
  g.LineH9 = 80;
  // QSize(300, 150) is the logo's pixel size, which decides its printed height.
  const auto pages = PrintProtocolPages(BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings()), QSize(300, 150), g);
  const auto at = [&](const std::string& text) {
    for (const PageItem& item : pages[0].Items)
      if (item.Text == text)
        return item.Box.topLeft();
    // A missing text yields (-1, -1), so the expectation fails with a visible point instead of
    // crashing.
    return QPointF(-1, -1);
  };
  // Each millimetre distance becomes pixels on its own with the fraction dropped: 35 mm is 826.77
  // so 826, 15 mm is 354.33 so 354, 45 mm is 1062.99 so 1062; the 94 px offset comes off last.
  EXPECT_EQ(at("Messstellennummer"), QPointF(826 - 94, 354 + 1062 - 94)) << "PageLeft 35 mm, PageTop 15 + 45 mm";
  EXPECT_EQ(at("TT-101").x(), 2243 - 94) << "826 + 1417, not the 2244 of 95 mm";
  EXPECT_EQ(at("Gerät").y(), at("Messstellennummer").y() + 2 * 100) << "an empty line after the tag";
  const QPointF date = at("07.03.2013");
  EXPECT_EQ(date.x(), 826 + 1062 - 94) << "80 mm";
  EXPECT_EQ(at("Datum              Unterschrift").y(), date.y() + 100) << "the 11 pt pitch after the date";
  // The logo: 50 mm wide, 300 × 150 pixels give 25 mm.
  for (const PageItem& item : pages[0].Items)
    if (item.Type == PageItem::Kind::Picture && item.Picture == PagePicture::Logo) {
      // 50 mm wide is 1181 px; a 300×150 picture keeps its 2:1 ratio, giving 25 mm, which is 590
      // px, high.
      EXPECT_EQ(item.Box, QRectF(QPointF(826 - 94, 354 - 94), QPointF(826 + 1181 - 94, 354 + 590 - 94)));
    }
  EXPECT_EQ(LogoHeightMm(QSize(300, 150)), 25);
}

TEST_F(ProtocolPrint, PrintedTextsStayAtTheirPaperPositions)
{
  ASSERT_TRUE(PrintProtocol(printer_, BuildProtocolContent(CharacteristicRecord(12, false), DeviceKind::Universal, Settings())));
  const QString pdf = dir_.filePath("print.pdf");
  ASSERT_EQ(PdfPageCount(pdf), 2) << "the characteristic page";
  const auto words = PdfWords(pdf);
  const auto label = FindWord(words, "Messstellennummer");
  ASSERT_TRUE(label);
  // 0.6 pt is 5 device pixels at 600 dpi.
  EXPECT_NEAR(label->XMin, PointsOfPixels(826), 0.6) << "35 mm from the paper's edge, 31 mm from the printable one";
  const auto value = FindWord(words, "TT-101");
  ASSERT_TRUE(value);
  EXPECT_NEAR(value->XMin, PointsOfPixels(2243), 0.6);
  const auto title = FindWord(words, "Eingebbare", 1);
  ASSERT_TRUE(title);
  EXPECT_NEAR(title->XMin, PointsOfPixels(826 + 1062), 0.6) << "second page title at 80 mm";
  const auto temperature = FindWord(words, "110", 1);
  ASSERT_TRUE(temperature);
  // 35 + 60 + 30 mm, each converted separately: 826 + 1417 + 708.
  EXPECT_NEAR(temperature->XMin, PointsOfPixels(826 + 1417 + 708), 0.6) << "temperatures at 125 mm";
  const QString second = PageText(words, 1);
  EXPECT_TRUE(second.contains("100,0")) << "one decimal for Ohm";
}

TEST_F(ProtocolPrint, PtHasNoNoteNoOptionalRowsNoSecondPage)
{
  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  pt.Anschluss = 2;
  ASSERT_TRUE(PrintProtocol(printer_, BuildProtocolContent(pt, DeviceKind::Pt, Settings())));
  const QString pdf = dir_.filePath("print.pdf");
  // The Pt kind prints on a single page, without the optional rows.
  EXPECT_EQ(PdfPageCount(pdf), 1);
  const QString text = PageText(PdfWords(pdf), 0);
  EXPECT_FALSE(text.contains("PC-Mode"));
  EXPECT_FALSE(text.contains("Leitungswid."));
  EXPECT_FALSE(text.contains("Ausgangsbereich"));
  EXPECT_TRUE(text.contains("Unterschrift"));
}

} // namespace
} // namespace parmix::test
