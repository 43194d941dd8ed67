// The vector painters draw the same picture at any scale: the transfer line, the DIP switches and
// the wiring pictures land on the pixels the geometry names, at 100 % and at 200 %.
#include "DiagramPainter.h"
#include "DipPainter.h"
#include "TerminalPainter.h"

#include "kv73000/DiagramGeometry.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace parmix;

namespace {

const QColor kLine(0, 95, 161);

QImage Render(QSize design, double scale, const std::function<void(QPainter&, const QRectF&)>& draw)
{
  QImage image((QSizeF(design) * scale).toSize(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  draw(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  return image;
}

QImage RenderDiagram(const DiagramGeometry& g, double scale)
{
  return Render({DiagramGeometry::kWidth, DiagramGeometry::kHeight}, scale,
                [&](QPainter& p, const QRectF& r) { DrawDiagram(p, r, g, Qt::white); });
}

int CountColour(const QImage& image, const QColor& colour)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      n += image.pixelColor(x, y) == colour ? 1 : 0;
  return n;
}

} // namespace

TEST(DiagramPainter, DrawsTheTransferLineOnItsPixelsAtEveryScale)
{
  // 0 ... 100 °C, 4 ... 20 mA rising, upscale on error: the line runs from row 103 to row 3.
  DiagramInputs in;
  in.OutputCode = 1;
  const DiagramGeometry g = ComputeDiagram(in);
  ASSERT_TRUE(g.LineDrawn);
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const QImage image = RenderDiagram(g, scale);
    // The middle of the rising stretch, and the flat ends.
    const QPointF middle((g.Polyline[1].X + g.Polyline[2].X) / 2.0, (g.Polyline[1].Y + g.Polyline[2].Y) / 2.0);
    EXPECT_EQ(image.pixelColor((middle * scale).toPoint()), kLine);
    EXPECT_EQ(image.pixelColor(QPointF(55 * scale, g.Polyline[0].Y * scale).toPoint()), kLine);
    EXPECT_EQ(image.pixelColor(QPointF(280 * scale, g.Polyline[3].Y * scale).toPoint()), kLine);
    // The range columns are grey lines; the space between grid rows stays background.
    EXPECT_EQ(image.pixelColor(QPointF(70 * scale, 40 * scale).toPoint()), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(QPointF(150 * scale, 30 * scale).toPoint()), QColor(Qt::white));
  }
}

TEST(DiagramPainter, EqualRangeEndsDrawNoLine)
{
  DiagramInputs in;
  in.RangeBegin = 50.0F;
  in.RangeEnd = 50.0F;
  const DiagramGeometry g = ComputeDiagram(in);
  EXPECT_EQ(CountColour(RenderDiagram(g, 1.0), kLine), 0);
}

TEST(DipPainter, SwitchesShowTheirBitsAndTheHighlightAtEveryScale)
{
  const DipBlock block = DipBlocksOf(kNoDipWord)[0]; // switches 1-3 up and yellow, the rest down
  struct Case {
    int Switch;
    QColor Upper;
    QColor Lower;
  };
  const Case cases[] = {
      {0, QColor(255, 255, 0), QColor(0x80, 0x80, 0x80)},
      {2, QColor(255, 255, 0), QColor(0x80, 0x80, 0x80)},
      {3, QColor(0x80, 0x80, 0x80), QColor(Qt::white)},
      {9, QColor(0x80, 0x80, 0x80), QColor(Qt::white)},
  };
  DipBlock plain;
  plain.Bits = 1; // switch 1 up, white
  for (double scale : {1.0, 2.0}) {
    const QImage image = Render(kDipPictureSize, scale, [&](QPainter& p, const QRectF& r) { DrawDipBlock(p, r, block); });
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " switch " << c.Switch);
      const double x = 5 + 11 * c.Switch + 3;
      EXPECT_EQ(image.pixelColor(QPointF(x * scale, 15 * scale).toPoint()), c.Upper);
      EXPECT_EQ(image.pixelColor(QPointF(x * scale, 24 * scale).toPoint()), c.Lower);
    }
    const QImage white = Render(kDipPictureSize, scale, [&](QPainter& p, const QRectF& r) { DrawDipBlock(p, r, plain); });
    EXPECT_EQ(white.pixelColor(QPointF(8 * scale, 15 * scale).toPoint()), QColor(Qt::white));
  }
}

TEST(TerminalPainter, EveryWiringHasItsOwnPicture)
{
  const char* names[] = {"IDB_4POL", "IDB_3POL", "IDB_2POL", "IDB_TC_INT", "IDB_TC_EXT", "IDB_MVINP", "IDB_POTI", ""};
  std::vector<QImage> images;
  for (const char* name : names)
    images.push_back(Render(kWiringPictureSize, 1.0, [&](QPainter& p, const QRectF& r) { DrawWiring(p, r, name); }));
  for (std::size_t i = 0; i < images.size(); ++i)
    for (std::size_t j = i + 1; j < images.size(); ++j)
      EXPECT_NE(images[i], images[j]) << names[i] << " and " << names[j];
}

TEST(TerminalPainter, TerminalNumbersShowOnlyWithTheOverlay)
{
  const auto device = [](bool numbers) {
    return Render(kDevicePictureSize, 2.0, [&](QPainter& p, const QRectF& r) { DrawDevice(p, r, numbers); });
  };
  const QImage plain = device(false);
  const QImage numbered = device(true);
  EXPECT_NE(plain, numbered);
  // The numbers sit on the screws of terminal 1 (29, 127) and 8 (94, 16), inside their hint regions.
  EXPECT_EQ(CountColour(plain, QColor(255, 255, 0)), 0);
  EXPECT_EQ(numbered.pixelColor(QPoint(2 * 29 - 10, 2 * 127 - 10)), QColor(255, 255, 0));
  EXPECT_EQ(numbered.pixelColor(QPoint(2 * 94 - 10, 2 * 16 - 10)), QColor(255, 255, 0));
}
