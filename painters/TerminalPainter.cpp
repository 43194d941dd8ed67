/*
 * Draws the transmitter picture and the input wiring pictures with a QPainter, in the pixel
 * coordinates of their design sizes. Each public drawing function saves the painter, maps design
 * pixels onto the target rectangle with MapInto, draws, and restores. DrawWiring draws the four
 * input terminals, then the sensor that the picture name selects, then the terminals again. The
 * sensor helpers share one layout: TerminalY gives each terminal's row, and WireTo routes a wire
 * to that row. PicturePixelAt undoes the same mapping so a point of the target can be hit-tested
 * against the design picture.
 */
#include "TerminalPainter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <array>
#include <cmath>

namespace parmix {
namespace {

// The device, its screws and the terminal blocks are things with colours of their own, the same in
// every theme; the wires, sensors and signs drawn on the background take the PaintColours.
const QColor kHousing(0x3A, 0x3F, 0x45);
const QColor kHousingLight(0x5C, 0x63, 0x6B);
const QColor kTerminalMetal(0xC8, 0xCC, 0xD0);
const QColor kTerminalBlock(0xE8, 0xE8, 0xE8);
const QColor kNumberTag(0xFF, 0xFF, 0x00);
const QColor kSensor(0x00, 0x5F, 0xA1);
const QColor kPlusLeg(0xC0, 0x30, 0x30);

// Screw centres of terminals 1-8 on the device picture, inside the hint regions.
constexpr std::array<QPointF, 8> kScrews{{
    {29, 127}, {51, 122}, {72, 117}, {94, 110}, // 1-4: input
    {29, 41}, {51, 31}, {72, 24}, {94, 16},     // 5-8: output and supply
}};

// Scales x and y separately, so a target with another aspect ratio stretches the picture. It
// changes the transform and render hints without saving them, so callers must wrap it in save()
// and restore().
void MapInto(QPainter& painter, const QRectF& target, const QSize& design)
{
  painter.translate(target.topLeft());
  painter.scale(target.width() / design.width(), target.height() / design.height());
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

// The slot runs at 45 degrees, 0.6 radius from the centre each way. For example, radius 7 gives a
// slot from (x-4.2, y+4.2) to (x+4.2, y-4.2). The pen and brush stay set for the caller.
void DrawScrew(QPainter& painter, const QPointF& centre, double radius)
{
  painter.setPen(QPen(Qt::black, 0.8));
  painter.setBrush(kTerminalMetal);
  painter.drawEllipse(centre, radius, radius);
  painter.drawLine(QPointF(centre.x() - radius * 0.6, centre.y() + radius * 0.6),
                   QPointF(centre.x() + radius * 0.6, centre.y() - radius * 0.6));
}

// ---- Wiring pictures --------------------------------------------------------------------------

// The four input terminals on the right of the wiring picture; terminal n (1-4) at row TerminalY(n).
constexpr double kTerminalX = 160;
// Rows are 30 pixels apart: terminals 1 to 4 lie at y 22, 52, 82 and 112.
double TerminalY(int n) { return 22.0 + (n - 1) * 30.0; }

// Each block spans x 152 to 186 around its row, with the screw at x 162 and the number to its
// right. The bold font set here stays on the painter.
void DrawInputTerminals(QPainter& painter)
{
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  for (int n = 1; n <= 4; ++n) {
    const double y = TerminalY(n);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kTerminalBlock);
    painter.drawRect(QRectF(kTerminalX - 8, y - 10, 34, 20));
    DrawScrew(painter, QPointF(kTerminalX + 2, y), 6);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(kTerminalX + 10, y - 9, 16, 18), Qt::AlignCenter, QString::number(n));
  }
}

// A wire from (x, y) to terminal n, with a dot where it lands.
void WireTo(QPainter& painter, const PaintColours& colours, QPointF from, int n)
{
  // The route goes 12 pixels right, then vertically to the terminal row, then horizontally to the
  // screw centre at x 162.
  const double y = TerminalY(n);
  painter.setPen(QPen(colours.Line, 1.6));
  painter.setBrush(Qt::NoBrush);
  QPainterPath path(from);
  path.lineTo(QPointF(from.x() + 12, from.y()));
  path.lineTo(QPointF(from.x() + 12, y));
  path.lineTo(QPointF(kTerminalX + 2, y));
  // A start already on the terminal row (within half a pixel) gets one straight segment instead of
  // the jogged path.
  if (std::abs(from.y() - y) < 0.5) {
    path = QPainterPath(from);
    path.lineTo(QPointF(kTerminalX + 2, y));
  }
  painter.drawPath(path);
  // The brush is left in the line colour after the landing dot.
  painter.setBrush(colours.Line);
  painter.drawEllipse(QPointF(kTerminalX + 2, y), 2, 2);
}

// A resistor (a box) standing upright between y0 and y1 at column x.
void Resistor(QPainter& painter, const PaintColours& colours, double x, double y0, double y1, bool wiper)
{
  // The body starts 10 pixels below y0 and ends 10 above y1, so the span must exceed 20. The
  // background brush hides anything drawn behind the box.
  painter.setPen(QPen(colours.Legible(kSensor), 2));
  painter.setBrush(colours.Background);
  const QRectF body(x - 7, y0 + 10, 14, y1 - y0 - 20);
  painter.drawLine(QPointF(x, y0), QPointF(x, body.top()));
  painter.drawLine(QPointF(x, body.bottom()), QPointF(x, y1));
  painter.drawRect(body);
  if (wiper) { // the potentiometer's arrow onto the track
    painter.drawLine(QPointF(x + 24, body.center().y()), QPointF(x + 9, body.center().y()));
    painter.drawLine(QPointF(x + 9, body.center().y()), QPointF(x + 14, body.center().y() - 4));
    painter.drawLine(QPointF(x + 9, body.center().y()), QPointF(x + 14, body.center().y() + 4));
  }
}

// Any wire count other than 3 or 4 draws the two-wire form. Here top is 18 and bottom is 116, 4
// pixels beyond the terminal 1 and 4 rows.
void ResistanceWiring(QPainter& painter, const PaintColours& colours, int wires)
{
  const double x = 50;
  const double top = TerminalY(1) - 4;
  const double bottom = TerminalY(4) + 4;
  Resistor(painter, colours, x, top, bottom, false);
  painter.setPen(QPen(colours.Line, 1.6));
  // Upper end: terminal 1, with 4 wires also terminal 2; lower end: terminal 4, with 3 or 4 wires
  // also terminal 3.
  painter.drawLine(QPointF(x, top), QPointF(x, TerminalY(1)));
  // The extra leads start at x 70. For terminal 2, the wire goes right to 82, down to row 52, then
  // right to the screw.
  WireTo(painter, colours, QPointF(x, TerminalY(1)), 1);
  if (wires == 4)
    WireTo(painter, colours, QPointF(x + 20, TerminalY(1)), 2);
  if (wires >= 3)
    WireTo(painter, colours, QPointF(x + 20, TerminalY(4)), 3);
  WireTo(painter, colours, QPointF(x, TerminalY(4)), 4);
  painter.setPen(QPen(colours.Line, 1.6));
  painter.drawLine(QPointF(x, bottom), QPointF(x, TerminalY(4)));
  if (wires == 4)
    painter.drawLine(QPointF(x, TerminalY(1)), QPointF(x + 20, TerminalY(1)));
  if (wires >= 3)
    painter.drawLine(QPointF(x, TerminalY(4)), QPointF(x + 20, TerminalY(4)));
  // Junction dots mark where the extra leads branch off the resistor's ends.
  painter.setBrush(colours.Line);
  painter.drawEllipse(QPointF(x, TerminalY(1)), 2, 2);
  painter.drawEllipse(QPointF(x, TerminalY(4)), 2, 2);
}

// With plus on terminal 1 and minus on terminal 2, the tip sits at (26, 37), midway between rows
// 22 and 52.
void Thermocouple(QPainter& painter, const PaintColours& colours, int plus, int minus, bool externalJunction)
{
  // Two legs of different metals meeting at the measuring junction on the left.
  const QPointF tip(26, (TerminalY(plus) + TerminalY(minus)) / 2);
  const double legX = 90;
  painter.setPen(QPen(colours.Legible(kPlusLeg), 2.2));
  painter.drawLine(tip, QPointF(legX, TerminalY(plus)));
  painter.setPen(QPen(colours.Legible(kSensor), 2.2));
  painter.drawLine(tip, QPointF(legX, TerminalY(minus)));
  painter.setBrush(colours.Line);
  // No pen here, so the junction dot is a solid fill.
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(tip, 3.5, 3.5);
  WireTo(painter, colours, QPointF(legX, TerminalY(plus)), plus);
  WireTo(painter, colours, QPointF(legX, TerminalY(minus)), minus);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colours.Text);
  // The plus sign goes above the plus row and the minus sign below the minus row.
  painter.drawText(QPointF(legX - 22, TerminalY(plus) - 4), QStringLiteral("+"));
  painter.drawText(QPointF(legX - 22, TerminalY(minus) + 14), QStringLiteral("\u2212"));
  if (externalJunction) { // a Pt 100 at the cold junction on the two other terminals
    // This resistor spans y 68 to 126, around rows 82 and 112 of terminals 3 and 4.
    const double x = 120;
    Resistor(painter, colours, x, TerminalY(3) - 14, TerminalY(4) + 14, false);
    painter.setPen(QPen(colours.Line, 1.6));
    painter.drawLine(QPointF(x, TerminalY(3) - 14), QPointF(x, TerminalY(3)));
    painter.drawLine(QPointF(x, TerminalY(4) + 14), QPointF(x, TerminalY(4)));
    WireTo(painter, colours, QPointF(x, TerminalY(3)), 3);
    WireTo(painter, colours, QPointF(x, TerminalY(4)), 4);
  }
}

void VoltageSource(QPainter& painter, const PaintColours& colours)
{
  // The centre is at y 52, so the circle spans y 34 to 70.
  const QPointF centre(50, (TerminalY(1) + TerminalY(2)) / 2 + 15);
  painter.setPen(QPen(colours.Legible(kSensor), 2));
  painter.setBrush(colours.Background);
  painter.drawEllipse(centre, 18, 18);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  // The "mV" text uses the sensor pen set above.
  painter.drawText(QRectF(centre.x() - 18, centre.y() - 18, 36, 36), Qt::AlignCenter, QStringLiteral("mV"));
  painter.setPen(QPen(colours.Line, 1.6));
  painter.drawLine(QPointF(centre.x(), centre.y() - 18), QPointF(centre.x(), TerminalY(1)));
  // The lower lead goes down to y 72, turns right to x 62, and WireTo then routes it up to row 52
  // of terminal 2.
  painter.drawLine(QPointF(centre.x(), centre.y() + 18), QPointF(centre.x(), TerminalY(2) + 20));
  WireTo(painter, colours, QPointF(centre.x(), TerminalY(1)), 1);
  painter.drawLine(QPointF(centre.x(), TerminalY(2) + 20), QPointF(centre.x() + 12, TerminalY(2) + 20));
  WireTo(painter, colours, QPointF(centre.x() + 12, TerminalY(2) + 20), 2);
  painter.setPen(colours.Text);
  painter.drawText(QPointF(centre.x() + 6, centre.y() - 22), QStringLiteral("+"));
  painter.drawText(QPointF(centre.x() + 6, centre.y() + 32), QStringLiteral("\u2212"));
}

void Potentiometer(QPainter& painter, const PaintColours& colours)
{
  const double x = 50;
  // The track runs from row 22 down to y 92.
  Resistor(painter, colours, x, TerminalY(1), TerminalY(3) + 10, true);
  painter.setPen(QPen(colours.Line, 1.6));
  WireTo(painter, colours, QPointF(x, TerminalY(1)), 1);
  // The wiper tip at (74, 57) is the middle of the track, wired to terminal 2.
  WireTo(painter, colours, QPointF(x + 24, (TerminalY(1) + TerminalY(3) + 10) / 2), 2);
  painter.drawLine(QPointF(x, TerminalY(3) + 10), QPointF(x, TerminalY(3) + 10));
  WireTo(painter, colours, QPointF(x, TerminalY(3) + 10), 3);
}

} // namespace

// The outer save() and restore() undo MapInto's transform and every pen, brush and font change, so
// the caller's painter comes back unchanged.
void DrawDevice(QPainter& painter, const QRectF& target, bool withNumbers, const QString& model)
{
  painter.save();
  MapInto(painter, target, kDevicePictureSize);
  // The housing, seen slightly from the side: the terminal rows slope like the screws.
  QPolygonF body;
  body << QPointF(12, 50) << QPointF(112, 22) << QPointF(112, 104) << QPointF(12, 134);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(kHousing);
  painter.drawPolygon(body);
  QPolygonF top;
  top << QPointF(12, 50) << QPointF(18, 30) << QPointF(110, 4) << QPointF(112, 22);
  painter.setBrush(kHousingLight);
  painter.drawPolygon(top);
  QPolygonF bottom;
  bottom << QPointF(12, 134) << QPointF(112, 104) << QPointF(112, 118) << QPointF(14, 139);
  painter.drawPolygon(bottom);
  // Front label.
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.save();
  painter.translate(62, 80);
  // Rotating by -15.6 degrees matches the top edge's slope: from (12, 50) to (112, 22),
  // atan(28/100) is about 15.6 degrees.
  painter.rotate(-15.6);
  painter.drawText(QRectF(-45, -10, 90, 20), Qt::AlignCenter, model);
  painter.restore();
  // The screws are drawn after the housing polygons so they sit on top.
  for (const QPointF& screw : kScrews)
    DrawScrew(painter, screw, 7);
  if (withNumbers) {
    font.setPixelSize(11);
    painter.setFont(font);
    // Each 14 by 14 tag is centred on a screw and covers it. Numbers 1 to 8 follow the order of
    // kScrews.
    for (std::size_t i = 0; i < kScrews.size(); ++i) {
      const QPointF c = kScrews[i];
      const QRectF box(c.x() - 7, c.y() - 7, 14, 14);
      painter.setPen(QPen(Qt::black, 0.8));
      painter.setBrush(kNumberTag);
      painter.drawRect(box);
      painter.setPen(Qt::black);
      painter.drawText(box, Qt::AlignCenter, QString::number(i + 1));
    }
  }
  painter.restore();
}

void DrawWiring(QPainter& painter, const QRectF& target, std::string_view picture, const PaintColours& colours)
{
  painter.save();
  MapInto(painter, target, kWiringPictureSize);
  DrawInputTerminals(painter);
  // Names not listed here leave only the terminals.
  if (picture == "IDB_4POL")
    ResistanceWiring(painter, colours, 4);
  else if (picture == "IDB_3POL")
    ResistanceWiring(painter, colours, 3);
  else if (picture == "IDB_2POL")
    ResistanceWiring(painter, colours, 2);
  else if (picture == "IDB_TC_INT")
    Thermocouple(painter, colours, 1, 2, false);
  else if (picture == "IDB_TC_EXT")
    Thermocouple(painter, colours, 1, 2, true);
  else if (picture == "IDB_MVINP")
    VoltageSource(painter, colours);
  else if (picture == "IDB_POTI")
    Potentiometer(painter, colours);
  DrawInputTerminals(painter); // the screws stay on top of the wires' ends
  painter.restore();
}

// This inverts MapInto. For example, target (0, 0, 250, 280) with design 125 x 140 maps point
// (100, 50) to pixel (50, 25). floor keeps points left of or above the target negative (-0.5 gives
// -1), where truncation would give pixel 0.
QPoint PicturePixelAt(const QRectF& target, const QSize& design, const QPointF& point)
{
  const double x = (point.x() - target.left()) * design.width() / target.width();
  const double y = (point.y() - target.top()) * design.height() / target.height();
  return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
}

} // namespace parmix
