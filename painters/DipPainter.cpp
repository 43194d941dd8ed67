#include "DipPainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace parmix {

void DrawDipBlock(QPainter& painter, const QRectF& target, const DipBlock& block)
{
  painter.save();
  painter.translate(target.topLeft());
  painter.scale(target.width() / kDipPictureSize.width(), target.height() / kDipPictureSize.height());
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  // The switch body with "ON" above the switches and their numbers below.
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(QColor(0xC8, 0x28, 0x28));
  painter.drawRect(QRectF(0, 0, kDipPictureSize.width() - 1, kDipPictureSize.height() - 1));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(3, 1, 30, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ON"));
  for (int i = 0; i < DipBlock::kSwitches; ++i)
    painter.drawText(QRectF(5 + 11 * i - 2, 29, 12, 10), Qt::AlignCenter, QString::number(i + 1));

  // Switch i at x = 5 + 11·i: the upper cell lit when on (yellow when highlighted), the lower cell
  // when off; the line marks the lever's edge.
  const QColor grey(0x80, 0x80, 0x80);
  for (int i = 0; i < DipBlock::kSwitches; ++i) {
    const int x = 5 + 11 * i;
    const bool on = block.IsOn(i);
    const QColor upper = on ? (block.IsHighlighted(i) ? QColor(255, 255, 0) : QColor(Qt::white)) : grey;
    const QColor lower = on ? grey : QColor(Qt::white);
    painter.fillRect(QRectF(x, 12, 7, 8), upper);
    painter.fillRect(QRectF(x, 20, 7, 8), lower);
    painter.setPen(QPen(Qt::black, 0));
    if (on) {
      painter.drawLine(QPointF(x, 20), QPointF(x + 7, 20));
      painter.drawLine(QPointF(x + 7, 20), QPointF(x + 7, 11));
    } else {
      painter.drawLine(QPointF(x, 19), QPointF(x + 7, 19));
      painter.drawLine(QPointF(x + 7, 19), QPointF(x + 7, 28));
    }
  }
  painter.restore();
}

} // namespace parmix
