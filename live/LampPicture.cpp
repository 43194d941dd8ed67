/*
 * Paints the 16 by 16 status lamps with QPainter and lets a label remember which lamp it shows
 * through a dynamic property.
 */
#include "LampPicture.h"

#include <QLabel>
#include <QPainter>
#include <QRadialGradient>

namespace parmix {

QPixmap LampPicture(std::string_view name, const QColor& ring)
{
  QColor base(150, 150, 150);
  // Any other name, the off lamp included, keeps the grey base.
  if (name == kLedRed)
    base = QColor(230, 30, 30);
  else if (name == kLedYellow)
    base = QColor(245, 200, 20);
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (name == kLedUnknown) {
    p.setPen(QPen(ring, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.end();
    return pixmap;
  }
  // A lit lamp glows from its upper left; a dark one is flat grey.
  QRadialGradient shade(QPointF(6, 6), 9);
  // An off lamp's gradient stays close to its base; a lit lamp's runs from much lighter to much
  // darker.
  shade.setColorAt(0.0, name == kLedOff ? base.lighter(120) : base.lighter(170));
  shade.setColorAt(1.0, name == kLedOff ? base.darker(110) : base.darker(140));
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(shade);
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  return pixmap;
}

void ShowLamp(QLabel* lamp, std::string_view name)
{
  lamp->setPixmap(LampPicture(name, lamp->palette().color(QPalette::WindowText)));
  // The name is stored on the label so LampName can give it back without looking at the pixmap.
  lamp->setProperty("picture", QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QString LampName(const QLabel* lamp) { return lamp->property("picture").toString(); }

} // namespace parmix
