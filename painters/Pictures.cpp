/*
 * Draws every named picture with code in its design size; none is stored as a bitmap. Definitions
 * pairs each name with a design size and a painting function. Picture renders one into a pixmap at
 * a device pixel ratio or at a pixel size. PaintPicture draws one into a box on any painter,
 * scaled uniformly and centred. PictureSize and PictureNames read the same table. The drawing
 * helpers build on each other: the transfer and about pictures combine the rail, housing, screws,
 * plug, cable, badge and mark. Every function draws in its own coordinates and relies on the
 * caller's painter transform to reach the output size.
 */
#include "Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace parmix {
namespace {

// Korvath blue, the colour of the transfer window's progress bar.
const QColor kBrandBlue(0, 95, 161);
// The lighter blue at the top of the vertical gradients of the mark and the front-plate label.
const QColor kBrandBlueLight(38, 140, 210);
// The housing's outline; lightened, it also draws the lines between the terminal blocks and the
// plate.
const QColor kOutline(86, 94, 102);

using Painter = std::function<void(QPainter&)>;

// One table entry: the lookup name, the design size in picture pixels that Paint draws into, and
// the painting function.
struct PictureDef {
  const char* Name;
  QSize Size;
  Painter Paint;
};

// Stop 0 lies on r's top edge and stop 1 on its bottom edge, in painter coordinates. So r must be
// the filled shape's own rectangle, or the colours shift off the shape.
QLinearGradient Vertical(const QRectF& r, std::initializer_list<std::pair<qreal, QColor>> stops)
{
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  for (const auto& [at, colour] : stops)
    g.setColorAt(at, colour);
  return g;
}

// The same as Vertical, running from r's left edge to its right edge.
QLinearGradient Horizontal(const QRectF& r, std::initializer_list<std::pair<qreal, QColor>> stops)
{
  QLinearGradient g(r.topLeft(), r.topRight());
  for (const auto& [at, colour] : stops)
    g.setColorAt(at, colour);
  return g;
}

// Round joins and caps, so short strokes at small sizes end smoothly instead of in square stubs.
QPen Pen(const QColor& colour, qreal width)
{
  QPen pen(colour, width);
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  return pen;
}

// The "K" of the maker's mark inside r (a square): a stem and two arms of equal weight, their
// ends cut square to the letter's box.
QPainterPath KLetter(const QRectF& r)
{
  // Every coordinate is a fraction of the width only, so r is taken as square and its height is
  // not read.
  const qreal s = r.width();
  auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
  QPainterPathStroker stroker;
  // Flat caps and mitre joins keep the stroke ends square before the box cut at 501.
  stroker.setWidth(s * 0.17);
  stroker.setCapStyle(Qt::FlatCap);
  stroker.setJoinStyle(Qt::MiterJoin);
  QPainterPath strokes;
  // The stem first, then the upper arm, then the lower arm, which starts on the upper arm at
  // (0.49, 0.47).
  for (const auto& [from, to] : {std::pair{at(0.31, 0.0), at(0.31, 1.0)}, std::pair{at(0.33, 0.66), at(0.84, 0.08)},
                                 std::pair{at(0.49, 0.47), at(0.86, 0.94)}}) {
    QPainterPath line(from);
    line.lineTo(to);
    // Each stroke outline is merged into one path, so the cut and the simplification act on the
    // letter as a whole.
    strokes = strokes.united(stroker.createStroke(line));
  }
  QPainterPath box;
  // The stem runs the full height, 0 to 1, but the box spans only 0.18 to 0.82. The intersection
  // cuts all stroke ends flat at the box edges.
  box.addRect(QRectF(at(0.22, 0.18), at(0.82, 0.82)));
  // simplified removes the inner edges where strokes overlap, leaving one outline to fill.
  return strokes.intersected(box).simplified();
}

// A colour laid with the given opacity over another, as one opaque colour.
QColor Over(const QColor& top, int alpha, const QColor& below)
{
  // A per-channel blend with rounding. Example: black over white at alpha 40 gives (0 + 255·215 +
  // 127)/255 = 215 in each channel.
  const auto mix = [alpha](int a, int b) { return (a * alpha + b * (255 - alpha) + 127) / 255; };
  return QColor(mix(top.red(), below.red()), mix(top.green(), below.green()), mix(top.blue(), below.blue()));
}

// How the mark's translucent shadow and highlight are laid: over what lies below them on screen, or
// mixed with white into opaque colours for paper.
enum class Layers { Translucent, OpaqueOnWhite };

// The maker's mark: a blue rounded square with a white K and a red temperature dot.
void DrawMark(QPainter& p, const QRectF& r, Layers layers = Layers::Translucent)
{
  const qreal s = r.width();
  // A 3% inset on every side leaves room for the shadow drawn 2.5% lower at 528.
  QRectF body = r.adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03);
  const bool opaque = layers == Layers::OpaqueOnWhite;
  constexpr int kShadowAlpha = 40;
  constexpr int kGlossAlpha = 38;
  const QColor top = kBrandBlueLight;
  const QColor bottom = kBrandBlue.darker(120);
  p.setPen(Qt::NoPen);
  // On screen, translucent black over whatever lies below. On paper, the same blend fixed against
  // white as one opaque grey.
  p.setBrush(opaque ? Over(Qt::black, kShadowAlpha, Qt::white) : QColor(0, 0, 0, kShadowAlpha));
  p.drawRoundedRect(body.translated(0, s * 0.025), s * 0.2, s * 0.2);
  p.setBrush(Vertical(body, {{0.0, top}, {1.0, bottom}}));
  // At least one pixel wide, so the outline stays visible in small icon sizes; at 48 pixels s/48
  // is exactly 1.
  p.setPen(Pen(kBrandBlue.darker(160), std::max(1.0, s / 48.0)));
  p.drawRoundedRect(body, s * 0.2, s * 0.2);
  // a faint highlight on the upper half; on paper the body's gradient lightened as the highlight
  // lightens it on screen
  QPainterPath gloss;
  // The highlight is inset 5% at the sides and 4% at the top, and its bottom edge is cut to leave
  // only the upper 48% of the body.
  gloss.addRoundedRect(body.adjusted(s * 0.05, s * 0.04, -s * 0.05, -body.height() * 0.52), s * 0.16, s * 0.16);
  p.setPen(Qt::NoPen);
  // For paper, each stop of the body's gradient is blended with white at alpha 38. This gives the
  // opaque colours the translucent white would produce over the body on screen.
  if (opaque)
    p.setBrush(Vertical(body, {{0.0, Over(Qt::white, kGlossAlpha, top)}, {1.0, Over(Qt::white, kGlossAlpha, bottom)}}));
  else
    p.setBrush(QColor(255, 255, 255, kGlossAlpha));
  p.drawPath(gloss);
  p.setBrush(Qt::white);
  p.drawPath(KLetter(body));
  // the temperature dot beside the arms
  p.setBrush(QColor(236, 96, 46));
  const qreal d = s * 0.15;
  // The dot sits 70% across and 43% down the body; its diameter is 15% of s.
  p.drawEllipse(QRectF(body.left() + body.width() * 0.70, body.top() + body.height() * 0.43, d, d));
}

// A slotted screw head.
void DrawScrew(QPainter& p, const QPointF& centre, qreal radius)
{
  // The gradient centre is moved up and left of the screw's centre, so the head looks lit from the
  // upper left.
  QRadialGradient g(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.6);
  g.setColorAt(0.0, QColor(252, 252, 252));
  g.setColorAt(0.6, QColor(178, 184, 190));
  g.setColorAt(1.0, QColor(118, 125, 132));
  p.setPen(Pen(QColor(70, 76, 82), std::max(0.6, radius * 0.16)));
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  p.setPen(Pen(QColor(60, 64, 70), std::max(0.7, radius * 0.28)));
  // The slot runs diagonally from lower left to upper right, 0.62 radius each way from the centre.
  const qreal a = radius * 0.62;
  p.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
}

// A 35 mm top-hat rail across the picture, seen from the front, with its oblong slots.
void DrawRail(QPainter& p, const QRectF& r)
{
  // The outline width follows the rail's height, with 0.6 as the smallest width.
  p.setPen(Pen(QColor(112, 120, 128), std::max(0.6, r.height() / 14)));
  p.setBrush(Vertical(r, {{0.0, QColor(236, 239, 242)},
                          {0.18, QColor(196, 202, 208)},
                          {0.5, QColor(226, 230, 234)},
                          {0.82, QColor(176, 182, 190)},
                          {1.0, QColor(140, 148, 156)}}));
  p.drawRect(r);
  // the rail's folded edges
  p.setPen(Pen(QColor(150, 157, 165), std::max(0.5, r.height() / 20)));
  // The folds are drawn 16% in from the top and bottom edges.
  p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.16), QPointF(r.right(), r.top() + r.height() * 0.16));
  p.drawLine(QPointF(r.left(), r.bottom() - r.height() * 0.16), QPointF(r.right(), r.bottom() - r.height() * 0.16));
  // slots
  const qreal slotW = r.height() * 0.9;
  const qreal slotH = r.height() * 0.3;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(88, 95, 102));
  // Slots start a quarter rail-height in, with a pitch of 1.7 slot widths, and stop before one
  // would cross the right edge. Example: a rail 13 high gives 11.7-wide slots at a pitch of 19.89.
  for (qreal x = r.left() + r.height() * 0.25; x + slotW <= r.right(); x += slotW * 1.7)
    p.drawRoundedRect(QRectF(x, r.center().y() - slotH / 2, slotW, slotH), slotH / 2, slotH / 2);
}

// The transmitter housing in front view inside r (about 1 : 2.1): terminal blocks at top and
// bottom with two screws each, the front plate with the Korvath label and the status lamp (green
// while lit, grey when off).
void DrawHousing(QPainter& p, const QRectF& r, bool lampLit = true)
{
  const qreal w = r.width();
  const qreal h = r.height();
  // A line width of 1/28 of the housing width, at least 0.8, is the base for all the housing's
  // pens.
  const qreal line = std::max(0.8, w / 28);
  // shadow
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 50));
  // The shadow is moved right and down by 6% of the width.
  p.drawRoundedRect(r.translated(w * 0.06, w * 0.06), w * 0.08, w * 0.08);
  // body
  p.setPen(Pen(kOutline, line));
  p.setBrush(Horizontal(r, {{0.0, QColor(214, 218, 222)}, {0.12, QColor(240, 242, 244)},
                            {0.85, QColor(206, 210, 215)}, {1.0, QColor(170, 176, 182)}}));
  p.drawRoundedRect(r, w * 0.08, w * 0.08);

  // terminal blocks: darker grey, a wire entry above (below) each screw
  const qreal blockH = h * 0.21;
  // Each terminal block takes 21% of the height, one at the top and one mirrored at the bottom.
  const QRectF top(r.left(), r.top(), w, blockH);
  const QRectF bottom(r.left(), r.bottom() - blockH, w, blockH);
  for (const QRectF& block : {top, bottom}) {
    // Inset by half a line width, so the block's fill stays inside the body's outline.
    QRectF inner = block.adjusted(line * 0.5, line * 0.5, -line * 0.5, -line * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Horizontal(inner, {{0.0, QColor(176, 182, 188)}, {0.15, QColor(204, 208, 213)},
                                  {0.85, QColor(176, 182, 188)}, {1.0, QColor(150, 156, 163)}}));
    p.drawRoundedRect(inner, w * 0.06, w * 0.06);
    // Tells the two blocks apart, so the screw and wire-entry positions below are mirrored for the
    // bottom block.
    const bool isTop = block == top;
    const qreal screwR = w * 0.15;
    for (int i = 0; i < 2; ++i) {
      // Screws at 29% and 71% of the width.
      const qreal cx = r.left() + w * (i == 0 ? 0.29 : 0.71);
      // 62% of the block height from its outer edge: below the wire entry on top, above it at the
      // bottom.
      const qreal cy = isTop ? block.top() + blockH * 0.62 : block.bottom() - blockH * 0.62;
      const qreal entryH = blockH * 0.22;
      // The entry sits 6% in from the block's outer edge; at the bottom it is moved up by its own
      // height to stay inside.
      const qreal entryY = isTop ? block.top() + blockH * 0.06 : block.bottom() - blockH * 0.06 - entryH;
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(52, 57, 62));
      p.drawRoundedRect(QRectF(cx - screwR * 0.9, entryY, screwR * 1.8, entryH), entryH * 0.3, entryH * 0.3);
      // Drawn after the entry, so the screw head covers the entry's inner end.
      DrawScrew(p, QPointF(cx, cy), screwR);
    }
  }
  // separation lines between terminal blocks and front plate
  p.setPen(Pen(kOutline.lighter(115), line * 0.7));
  p.drawLine(QPointF(r.left() + line, top.bottom()), QPointF(r.right() - line, top.bottom()));
  p.drawLine(QPointF(r.left() + line, bottom.top()), QPointF(r.right() - line, bottom.top()));

  // front plate: label in Korvath blue with a white K, lamp above it
  const QRectF plate(r.left() + w * 0.16, top.bottom() + h * 0.07, w * 0.68, bottom.top() - top.bottom() - h * 0.14);
  // The plate spans the middle 68% of the width and leaves a gap of 7% of the height to each
  // terminal block.
  p.setPen(Pen(QColor(150, 156, 163), line * 0.6));
  p.setBrush(Horizontal(plate, {{0.0, QColor(226, 229, 232)}, {1.0, QColor(246, 247, 248)}}));
  p.drawRoundedRect(plate, w * 0.05, w * 0.05);
  const qreal lampR = w * 0.075;
  const QPointF lamp(plate.center().x(), plate.top() + plate.height() * 0.17);
  // Only a lit lamp gets the halo: a translucent green that fades to transparent at 2.2 lamp
  // radii.
  if (lampLit) {
    QRadialGradient glow(lamp, lampR * 2.2);
    glow.setColorAt(0.0, QColor(120, 255, 120, 150));
    glow.setColorAt(1.0, QColor(120, 255, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(lamp, lampR * 2.2, lampR * 2.2);
  }
  // Lit, the lamp is green with a dark green rim; off, it takes the body's greys.
  QRadialGradient led(lamp - QPointF(lampR * 0.3, lampR * 0.3), lampR * 1.2);
  led.setColorAt(0.0, lampLit ? QColor(200, 255, 200) : QColor(214, 218, 222));
  led.setColorAt(1.0, lampLit ? QColor(30, 170, 50) : QColor(120, 126, 132));
  p.setPen(Pen(lampLit ? QColor(20, 110, 30) : QColor(90, 96, 102), line * 0.5));
  p.setBrush(led);
  p.drawEllipse(lamp, lampR, lampR);
  // The label takes the lower half of the plate and keeps 10% of the plate height free below it.
  const qreal labelH = plate.height() * 0.5;
  const QRectF label(plate.left() + plate.width() * 0.12, plate.bottom() - labelH - plate.height() * 0.1,
                     plate.width() * 0.76, labelH);
  p.setPen(Qt::NoPen);
  p.setBrush(Vertical(label, {{0.0, kBrandBlueLight}, {1.0, kBrandBlue}}));
  p.drawRoundedRect(label, w * 0.04, w * 0.04);
  // The K is 95% of the label's shorter side, centred on the label.
  const qreal kSize = std::min(label.width(), label.height()) * 0.95;
  p.setBrush(Qt::white);
  p.drawPath(KLetter(QRectF(label.center().x() - kSize / 2, label.center().y() - kSize / 2, kSize, kSize)));
}

// A transmitter on its rail: the rail across the middle of r, the housing standing on it.
void DrawTransmitterOnRail(QPainter& p, const QRectF& r, qreal housingWidth)
{
  // The housing is 2.1 times its width tall, capped by r's height; the rail is 22% of that height.
  const qreal housingH = std::min(r.height(), housingWidth * 2.1);
  const qreal railH = housingH * 0.22;
  DrawRail(p, QRectF(r.left(), r.center().y() - railH / 2, r.width(), railH));
  // The housing is moved left by 3% of its width from r's centre.
  DrawHousing(p, QRectF(r.center().x() - housingWidth / 2 - housingWidth * 0.03, r.center().y() - housingH / 2,
                        housingWidth, housingH));
}

// A round disc with a drop shadow, a light-to-dark radial shading and a white rim (badges, signs).
void DrawShadedDisc(QPainter& p, const QPointF& centre, qreal radius, const QPointF& shadowOffset, qreal shadingReach,
                    const QColor& light, const QColor& dark, qreal rimWidth)
{
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 45));
  p.drawEllipse(centre + shadowOffset, radius, radius);
  // The light spot sits up and left of the centre, and the shading reaches dark at shadingReach.
  QRadialGradient g(centre - QPointF(radius * 0.4, radius * 0.5), shadingReach);
  g.setColorAt(0.0, light);
  g.setColorAt(1.0, dark);
  // The white rim is drawn with the disc itself.
  p.setPen(Pen(Qt::white, rimWidth));
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
}

// A round badge with a check mark (ok) or a cross.
void DrawBadge(QPainter& p, const QPointF& centre, qreal radius, bool ok)
{
  const QColor base = ok ? QColor(46, 160, 67) : QColor(214, 45, 45);
  // The light and dark shading are derived from the single base colour, so green and red badges
  // shade alike.
  DrawShadedDisc(p, centre, radius, QPointF(radius * 0.06, radius * 0.1), radius * 1.7, base.lighter(150),
                 base.darker(115), radius * 0.14);
  p.setPen(Pen(Qt::white, radius * 0.26));
  p.setBrush(Qt::NoBrush);
  if (ok) {
    // The tick starts left of centre, drops to its lowest point, and rises to the upper right.
    QPolygonF tick{centre + QPointF(-radius * 0.45, radius * 0.02), centre + QPointF(-radius * 0.12, radius * 0.36),
                   centre + QPointF(radius * 0.48, -radius * 0.32)};
    p.drawPolyline(tick);
  } else {
    const qreal a = radius * 0.38;
    p.drawLine(centre + QPointF(-a, -a), centre + QPointF(a, a));
    p.drawLine(centre + QPointF(-a, a), centre + QPointF(a, -a));
  }
}

// A USB-A plug pointing left, its cable leaving at the right end; returns where the cable starts.
QPointF DrawUsbPlug(QPainter& p, const QPointF& tip, qreal length)
{
  // All parts are fractions of length. The shell is 42% long and the body 58%, so the two overlap
  // by 2%.
  const qreal shellW = length * 0.42;
  const qreal shellH = length * 0.34;
  const qreal bodyW = length * 0.58;
  const qreal bodyH = length * 0.46;
  const QRectF shell(tip.x(), tip.y() - shellH / 2, shellW, shellH);
  // The body starts 2% of length before the shell ends, so no gap shows between them.
  const QRectF body(shell.right() - length * 0.02, tip.y() - bodyH / 2, bodyW, bodyH);
  // metal shell with its two square windows
  p.setPen(Pen(QColor(100, 106, 112), std::max(0.8, length / 40)));
  p.setBrush(Vertical(shell, {{0.0, QColor(245, 247, 249)}, {0.5, QColor(190, 196, 202)}, {1.0, QColor(150, 157, 164)}}));
  p.drawRect(shell);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(70, 76, 82));
  // Two square windows at 22% and 58% of the shell's width, each 26% of its height.
  const qreal win = shellH * 0.26;
  for (qreal x : {shell.left() + shellW * 0.22, shell.left() + shellW * 0.58})
    p.drawRect(QRectF(x, shell.top() + shellH * 0.22, win, win));
  // plastic body, tapering into the strain relief
  QPainterPath bodyPath;
  bodyPath.addRoundedRect(body, bodyH * 0.14, bodyH * 0.14);
  QPainterPath relief;
  // The strain relief tapers from the body's end to ±12% of the body height, 16% of length beyond
  // the body. It is drawn before the body, so the body covers its inner end.
  relief.moveTo(body.right() - bodyH * 0.1, body.top() + bodyH * 0.2);
  relief.lineTo(body.right() + length * 0.16, tip.y() - bodyH * 0.12);
  relief.lineTo(body.right() + length * 0.16, tip.y() + bodyH * 0.12);
  relief.lineTo(body.right() - bodyH * 0.1, body.bottom() - bodyH * 0.2);
  relief.closeSubpath();
  p.setPen(Pen(QColor(24, 28, 32), std::max(0.8, length / 40)));
  p.setBrush(Vertical(body, {{0.0, QColor(88, 96, 104)}, {0.45, QColor(52, 58, 64)}, {1.0, QColor(34, 38, 43)}}));
  p.drawPath(relief);
  p.drawPath(bodyPath);
  // the USB trident on the body
  const QPointF c = body.center();
  const qreal u = bodyH * 0.16;
  p.setPen(Pen(Qt::white, std::max(0.7, u * 0.35)));
  p.setBrush(Qt::NoBrush);
  p.drawLine(c + QPointF(-u * 2.2, 0), c + QPointF(u * 2.0, 0));
  p.drawLine(c + QPointF(-u * 1.0, 0), c + QPointF(-u * 0.2, -u * 1.1));
  p.drawLine(c + QPointF(-u * 0.2, -u * 1.1), c + QPointF(u * 0.7, -u * 1.1));
  p.drawLine(c + QPointF(-u * 0.1, 0), c + QPointF(u * 0.5, u * 1.0));
  p.drawLine(c + QPointF(u * 0.5, u * 1.0), c + QPointF(u * 1.1, u * 1.0));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-u * 2.2, 0), u * 0.45, u * 0.45);
  p.drawRect(QRectF(c.x() + u * 0.6, c.y() - u * 1.4, u * 0.6, u * 0.6));
  p.drawEllipse(c + QPointF(u * 1.35, u * 1.0), u * 0.35, u * 0.35);
  QPolygonF arrow{c + QPointF(u * 2.6, 0), c + QPointF(u * 1.8, -u * 0.5), c + QPointF(u * 1.8, u * 0.5)};
  p.drawPolygon(arrow);
  // 15% of length beyond the body, just inside the relief's 16% end, so the cable starts under the
  // relief.
  return QPointF(body.right() + length * 0.15, tip.y());
}

// A dark stroke of the full width, then a thinner, lighter stroke moved up and left as its
// highlight.
void DrawCable(QPainter& p, const QPainterPath& path, qreal width)
{
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(QColor(30, 34, 38), width));
  p.drawPath(path);
  p.setPen(Pen(QColor(96, 104, 112), width * 0.35));
  p.drawPath(path.translated(-width * 0.12, -width * 0.16));
}

// The cable's part between the fractions from and to of its length.
QPainterPath CablePart(const QPainterPath& path, qreal from, qreal to)
{
  QPainterPath part;
  // pointAtPercent takes fractions of the path's length; 41 samples joined by straight segments
  // approximate the curve.
  const int steps = 40;
  for (int i = 0; i <= steps; ++i) {
    const QPointF pt = path.pointAtPercent(from + (to - from) * i / steps);
    if (i == 0)
      part.moveTo(pt);
    else
      part.lineTo(pt);
  }
  return part;
}

// The transfer window's picture: a USB plug whose cable runs to a transmitter. state: 0 plain
// link, 1 good link (green check), 2 broken link (cable cut, red cross).
void DrawUsb(QPainter& p, int state)
{
  // Coordinates in the 90 × 90 picture.
  const QRectF device(56, 13, 27, 57);
  const qreal railH = 13;
  DrawRail(p, QRectF(47, device.center().y() - railH / 2, 43, railH));
  // The lamp is lit unless the link is broken.
  DrawHousing(p, device, state != 2);
  const QPointF from = DrawUsbPlug(p, QPointF(3, 27), 34);
  // the cable leaves the plug, dips and enters the lower terminal block from the left
  const QPointF to(device.left() + 4, device.bottom() - 7);
  QPainterPath cable(from);
  // The cable leaves the plug horizontally and reaches the terminal from the left, with the dip
  // shaped by the second control point.
  cable.cubicTo(from + QPointF(16, 0), to + QPointF(-30, -4), to);
  // The gap runs from 34% to 68% of the cable's length, leaving two drawn pieces.
  if (state == 2) {
    const qreal cutFrom = 0.34;
    const qreal cutTo = 0.68;
    DrawCable(p, CablePart(cable, 0.0, cutFrom), 4.2);
    DrawCable(p, CablePart(cable, cutTo, 1.0), 4.2);
    // bare copper at both cut ends
    p.setPen(Pen(QColor(214, 128, 52), 1.3));
    // At each cut end, the direction from a point 5% further inward to the end points out of the
    // gap. Three copper strands fan out along it.
    for (const auto& [end, inward] : {std::pair{cutFrom, cutFrom - 0.05}, std::pair{cutTo, cutTo + 0.05}}) {
      const QPointF tip = cable.pointAtPercent(end);
      const QPointF dir = tip - cable.pointAtPercent(inward);
      // The unit direction and its normal spread the strands from ±1 at the cut to ±1.8 at 3.2
      // pixels beyond it.
      const QPointF unit = dir / std::hypot(dir.x(), dir.y());
      const QPointF normal(-unit.y(), unit.x());
      for (qreal side : {-1.0, 0.0, 1.0})
        p.drawLine(tip + normal * side * 1.0, tip + normal * side * 1.8 + unit * 3.2);
    }
    // the spark between the ends
    const QPointF mid = cable.pointAtPercent((cutFrom + cutTo) / 2) + QPointF(1, 0);
    QPolygonF spark{mid + QPointF(-4, -7), mid + QPointF(1, -1.5), mid + QPointF(-2, 0.5), mid + QPointF(4, 7)};
    // The same zigzag twice: a wide translucent brown under a narrow yellow, so the spark has an
    // edge.
    p.setPen(Pen(QColor(120, 70, 0, 120), 2.6));
    p.drawPolyline(spark);
    p.setPen(Pen(QColor(255, 196, 40), 1.5));
    p.drawPolyline(spark);
  } else {
    DrawCable(p, cable, 4.2);
  }
  // the wire end under the terminal screw
  p.setPen(Pen(QColor(30, 34, 38), 3.2));
  // A short stub under the lower terminal, where the cable ends.
  p.drawLine(to, to + QPointF(3, 0));
  // State 0 draws no badge; state 1 draws the check and state 2 the cross.
  if (state != 0)
    DrawBadge(p, QPointF(20, 71), 15, state == 1);
}

// A 3.5" disk in r (a square).
void DrawDisk(QPainter& p, const QRectF& r)
{
  const qreal s = r.width();
  // Fractions of the width only, so r is taken as square.
  auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
  QPainterPath body;
  // The outline has one bevelled corner at the top right, from 0.80 to 0.94; the other corners are
  // rounded by quadratic curves.
  body.moveTo(at(0.14, 0.06));
  body.lineTo(at(0.80, 0.06));
  body.lineTo(at(0.94, 0.20));
  body.lineTo(at(0.94, 0.86));
  body.quadTo(at(0.94, 0.94), at(0.86, 0.94));
  body.lineTo(at(0.14, 0.94));
  body.quadTo(at(0.06, 0.94), at(0.06, 0.86));
  body.lineTo(at(0.06, 0.14));
  body.quadTo(at(0.06, 0.06), at(0.14, 0.06));
  body.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 45));
  // The shadow is the same outline moved right and down, drawn before the body.
  p.drawPath(body.translated(s * 0.02, s * 0.03));
  p.setPen(Pen(QColor(14, 46, 86), std::max(0.8, s / 50)));
  p.setBrush(Vertical(QRectF(at(0, 0.06), at(1, 0.94)), {{0.0, QColor(60, 120, 200)}, {1.0, QColor(24, 70, 140)}}));
  p.drawPath(body);
  // metal shutter with its window
  const QRectF shutter(at(0.27, 0.06), at(0.73, 0.36));
  p.setPen(Pen(QColor(110, 118, 126), std::max(0.6, s / 70)));
  p.setBrush(Horizontal(shutter, {{0.0, QColor(170, 177, 184)}, {0.4, QColor(236, 239, 242)}, {1.0, QColor(160, 167, 174)}}));
  p.drawRect(shutter);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 46, 54));
  p.drawRect(QRectF(at(0.55, 0.11), at(0.66, 0.31)));
  // label with ruled lines
  const QRectF label(at(0.17, 0.50), at(0.83, 0.94));
  p.setPen(Pen(QColor(190, 196, 204), std::max(0.5, s / 90)));
  p.setBrush(QColor(250, 251, 252));
  p.drawRoundedRect(label, s * 0.03, s * 0.03);
  p.setPen(Pen(QColor(170, 186, 206), std::max(0.6, s / 64)));
  for (qreal y : {0.62, 0.72, 0.82})
    p.drawLine(at(0.24, y), at(0.76, y));
  p.setPen(Pen(QColor(214, 45, 45), std::max(0.6, s / 64)));
  // A red line across the top of the label, above the three ruled lines.
  p.drawLine(at(0.17, 0.55), at(0.83, 0.55));
}

void DrawInfo(QPainter& p, const QRectF& r)
{
  const qreal s = r.width();
  const QPointF c = r.center();
  // The disc's radius is 44% of the width; the ring at 881 sits 2% outside it.
  const qreal radius = s * 0.44;
  DrawShadedDisc(p, c, radius, QPointF(s * 0.015, s * 0.03), radius * 1.8, kBrandBlueLight.lighter(130),
                 kBrandBlue.darker(110), s * 0.035);
  p.setPen(Pen(kBrandBlue.darker(150), s * 0.015));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, radius + s * 0.02, radius + s * 0.02);
  // the "i": a dot and a stem with serifs
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(c.x(), c.y() - radius * 0.48), s * 0.065, s * 0.065);
  QPainterPath stem;
  // The "i" stem as one outline: the top serif reaches left only, and the foot has serifs to both
  // sides.
  stem.moveTo(c.x() - s * 0.11, c.y() - radius * 0.2);
  stem.lineTo(c.x() + s * 0.055, c.y() - radius * 0.2);
  stem.lineTo(c.x() + s * 0.055, c.y() + radius * 0.5);
  stem.lineTo(c.x() + s * 0.11, c.y() + radius * 0.5);
  stem.lineTo(c.x() + s * 0.11, c.y() + radius * 0.64);
  stem.lineTo(c.x() - s * 0.11, c.y() + radius * 0.64);
  stem.lineTo(c.x() - s * 0.11, c.y() + radius * 0.5);
  stem.lineTo(c.x() - s * 0.055, c.y() + radius * 0.5);
  stem.lineTo(c.x() - s * 0.055, c.y() - radius * 0.06);
  stem.lineTo(c.x() - s * 0.11, c.y() - radius * 0.06);
  stem.closeSubpath();
  p.drawPath(stem);
}

// A Pt-100 probe: a steel tube with a head, its cable leaving the head towards cableEnd.
void DrawProbe(QPainter& p, const QRectF& tube, const QPointF& cableEnd)
{
  // The head is 2.2 tube widths wide and 1.6 high. It starts 1.4 widths above the tube, so it
  // overlaps the tube's top by 0.2 widths.
  const QRectF head(tube.center().x() - tube.width() * 1.1, tube.top() - tube.width() * 1.4, tube.width() * 2.2,
                    tube.width() * 1.6);
  QPainterPath cable(QPointF(head.center().x(), head.top()));
  // The cable rises from the head and bends down into cableEnd from below.
  cable.cubicTo(QPointF(head.center().x(), head.top() - 22), cableEnd + QPointF(0, 26), cableEnd);
  // The cable is drawn first, so the tube and head cover its start.
  DrawCable(p, cable, tube.width() * 0.55);
  p.setPen(Pen(QColor(100, 106, 112), 1.0));
  p.setBrush(Horizontal(tube, {{0.0, QColor(150, 157, 164)}, {0.35, QColor(245, 247, 249)}, {1.0, QColor(130, 137, 144)}}));
  QPainterPath tubePath;
  tubePath.addRoundedRect(tube, tube.width() / 2, tube.width() / 2);
  p.drawPath(tubePath);
  p.setBrush(Horizontal(head, {{0.0, QColor(30, 90, 150)}, {0.35, QColor(70, 140, 210)}, {1.0, QColor(20, 70, 120)}}));
  p.drawRoundedRect(head, 2, 2);
  // the sensing tip
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(236, 96, 46));
  p.drawRoundedRect(QRectF(tube.left() + 1, tube.bottom() - tube.width() * 1.6, tube.width() - 2, tube.width() * 1.4),
                    tube.width() / 2, tube.width() / 2);
}

// The about picture in 128 × 128, drawn back to front: backdrop, rail, housing, probe, mark.
void DrawAbout(QPainter& p)
{
  // soft round backdrop
  const QRectF backdrop(6, 6, 116, 116);
  QRadialGradient g(backdrop.center() - QPointF(14, 20), 78);
  g.setColorAt(0.0, QColor(236, 244, 252));
  g.setColorAt(1.0, QColor(196, 218, 238));
  p.setPen(Pen(QColor(170, 196, 222), 1.2));
  p.setBrush(g);
  p.drawEllipse(backdrop);
  const QRectF device(30, 12, 38, 82);
  DrawRail(p, QRectF(14, device.center().y() - 9, 100, 18));
  DrawHousing(p, device);
  // The probe's cable ends at 71% of the device's width, over the right screw of the upper
  // terminal block.
  DrawProbe(p, QRectF(96, 66, 8, 44), QPointF(device.left() + device.width() * 0.71, device.top() + 2));
  DrawMark(p, QRectF(10, 88, 30, 30));
}

QFont LogoFont(qreal pixelSize, int weight)
{
  // The style hint lets a sans serif stand in when this family is missing.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  // Rounded to whole pixels, at least 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// "Korvath" fitted to the width w, at most pixelSize high.
void DrawLogo(QPainter& p, const QSize& size, Layers layers = Layers::Translucent)
{
  // The mark is an h × h square at the left; the text starts at 1.18 h.
  const qreal h = size.height();
  DrawMark(p, QRectF(0, 0, h, h), layers);
  const qreal left = h * 1.18;
  // The width left for the text, less a 2-pixel margin.
  const qreal avail = size.width() - left - 2;
  QFont name = LogoFont(h * 0.62, QFont::Bold);
  name.setLetterSpacing(QFont::PercentageSpacing, 96);
  QPainterPath word;
  word.addText(0, 0, name, QStringLiteral("Korvath"));
  QFont sub = LogoFont(h * 0.22, QFont::DemiBold);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, h * 0.075);
  QPainterPath line;
  line.addText(0, 0, sub, QStringLiteral("INSTRUMENTS"));
  const QRectF wb = word.boundingRect();
  const QRectF lb = line.boundingRect();
  // Both lines share one factor that fits the wider line into avail, and it never enlarges.
  // Example: at 300 × 64 avail is 222.48, so a 250-wide word gives 0.89.
  const qreal scale = std::min(1.0, avail / std::max(wb.width(), lb.width()));
  p.save();
  // addText put the baselines at y 0, so this moves the word's left edge to left and its baseline
  // to 64% of h.
  p.translate(left - wb.left() * scale, h * 0.64);
  p.scale(scale, scale);
  p.setPen(Qt::NoPen);
  p.setBrush(kBrandBlue);
  p.drawPath(word);
  p.restore();
  p.save();
  p.translate(left - lb.left() * scale + 1, h * 0.94);
  // The sub line is stretched horizontally to the word's scaled width, so both lines end at the
  // same right edge.
  p.scale(scale * wb.width() / lb.width(), scale);
  p.setBrush(QColor(96, 104, 112));
  p.setPen(Qt::NoPen);
  p.drawPath(line);
  p.restore();
}

const std::vector<PictureDef>& Definitions()
{
  // Built once on first use; PictureNames lists the names in this order.
  static const std::vector<PictureDef> defs{
      {"IDI_KORVATH", {48, 48}, [](QPainter& p) { DrawMark(p, QRectF(0, 0, 48, 48)); }},
      {"IDB_KV73000_64", {64, 64},
       [](QPainter& p) { DrawTransmitterOnRail(p, QRectF(1, 2, 62, 60), 28); }},
      {"IDB_ABOUT", {128, 128}, DrawAbout},
      {"IDB_USB", {90, 90}, [](QPainter& p) { DrawUsb(p, 0); }},
      {"IDB_OKUSB", {90, 90}, [](QPainter& p) { DrawUsb(p, 1); }},
      {"IDB_NOUSB", {90, 90}, [](QPainter& p) { DrawUsb(p, 2); }},
      {"IDB_SAVE_BIG", {64, 64}, [](QPainter& p) { DrawDisk(p, QRectF(2, 2, 60, 60)); }},
      {"IDB_SAVEDEV_BIG", {64, 64},
       [](QPainter& p) {
         // The disk and the housing overlap; the arrow drawn after them runs from the disk towards
         // the housing.
         DrawDisk(p, QRectF(0, 0, 46, 46));
         DrawHousing(p, QRectF(41, 17, 21, 45));
         // the data go from the disk into the device
         QPolygonF arrow{{9, 52}, {27, 52}, {27, 47}, {37, 55.5}, {27, 64}, {27, 59}, {9, 59}};
         p.setPen(Pen(QColor(150, 60, 10), 1.0));
         // The gradient spans the arrow's band, y 47 to 64.
         p.setBrush(Vertical(QRectF(0, 47, 1, 17), {{0.0, QColor(255, 170, 80)}, {1.0, QColor(226, 100, 30)}}));
         p.drawPolygon(arrow);
       }},
      {"IDB_INFO_BIG", {64, 64}, [](QPainter& p) { DrawInfo(p, QRectF(0, 0, 64, 64)); }},
      {"IDB_KORVATH", {300, 64}, [](QPainter& p) { DrawLogo(p, QSize(300, 64)); }},
  };
  return defs;
}

const PictureDef* Find(const QString& name)
{
  // A linear search that returns the first exact, case-sensitive match, or null.
  for (const PictureDef& def : Definitions())
    if (name == QLatin1String(def.Name))
      return &def;
  return nullptr;
}

QPixmap Render(const QSize& size, qreal ratio, const Painter& paint)
{
  // The size in device pixels, rounded up. Example: 90 at ratio 1.5 gives 135; 48 at 1.25 gives
  // 60.
  QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))));
  // Transparent, so everything outside the drawn shapes shows what lies below.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The scale lets the painting functions draw in design coordinates at any ratio.
  p.scale(ratio, ratio);
  paint(p);
  // The painter is ended before the ratio is set and the pixmap is returned.
  p.end();
  // With the ratio set, Qt shows the pixmap at its design size in logical pixels.
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

} // namespace

// Ratio 1: one pixel per design pixel.
QPixmap Picture(const QString& name) { return Picture(name, 1.0); }

QPixmap Picture(const QString& name, qreal devicePixelRatio)
{
  const PictureDef* def = Find(name);
  // An unknown name or a ratio of zero or less gives a null pixmap.
  if (!def || devicePixelRatio <= 0)
    return {};
  return Render(def->Size, devicePixelRatio, def->Paint);
}

QPixmap Picture(const QString& name, const QSize& size)
{
  // PaintPicture fits the picture into the requested size. A size with another aspect ratio gets
  // the picture centred with transparent margins.
  if (!Find(name) || size.isEmpty())
    return {};
  return Render(size, 1.0, [&](QPainter& p) { PaintPicture(p, name, QRectF(QPointF(0, 0), QSizeF(size))); });
}

bool PaintPicture(QPainter& painter, const QString& name, const QRectF& box)
{
  const PictureDef* def = Find(name);
  if (!def || box.isEmpty())
    return false;
  // One uniform scale, the smaller of the two axis ratios, centred in the box. Example: a 64 × 64
  // picture in a 100 × 80 box scales by 1.25 and is moved 10 right.
  const qreal ratio = std::min(box.width() / def->Size.width(), box.height() / def->Size.height());
  const QPointF offset(box.left() + (box.width() - def->Size.width() * ratio) / 2,
                       box.top() + (box.height() - def->Size.height() * ratio) / 2);
  painter.save();
  // Set inside save/restore, so the caller's hints return afterwards.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(offset);
  painter.scale(ratio, ratio);
  def->Paint(painter);
  painter.restore();
  return true;
}

QSize PictureSize(const QString& name)
{
  const PictureDef* def = Find(name);
  // An unknown name gives an empty, invalid QSize.
  return def ? def->Size : QSize();
}

void DrawLogoOnPaper(QPainter& painter, const QRectF& box)
{
  // The design size is scaled uniformly like in PaintPicture, but anchored at the box's top left
  // instead of centred.
  const QSize design = PictureSize(QStringLiteral("IDB_KORVATH"));
  const qreal scale = std::min(box.width() / design.width(), box.height() / design.height());
  painter.save();
  painter.translate(box.topLeft());
  painter.scale(scale, scale);
  // Opaque layers, so the mark's shadow and highlight print as solid colours.
  DrawLogo(painter, design, Layers::OpaqueOnWhite);
  painter.restore();
}

QStringList PictureNames()
{
  QStringList names;
  // The names in the table's order.
  for (const PictureDef& def : Definitions())
    names << QLatin1String(def.Name);
  return names;
}

} // namespace parmix
