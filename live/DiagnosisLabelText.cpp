/*
 * Fits a text into a label by shrinking the font, then eliding the middle, with the full text as
 * tooltip only when it was cut.
 */
#include "DiagnosisLabelText.h"

#include <QFontMetrics>
#include <QLabel>

namespace parmix {
namespace {

// A label draws its text inside its margins and a pixel of frame.
int RoomOf(const QLabel* label) { return label->contentsRect().width() - 2 * label->margin() - 2; }

} // namespace

void SetWholeText(QLabel* label, const QString& text, qreal pointSize, qreal minPointSize)
{
  QFont font = label->font();
  qreal size = pointSize;
  font.setPointSizeF(size);
  const int room = RoomOf(label);
  // Steps are whole points and the test is made before each step. From 9 with a minimum of 6.5 the
  // sizes tried are 9, 8, 7 and 6, so the result can end below the minimum.
  while (size > minPointSize && QFontMetrics(font).horizontalAdvance(text) > room) {
    size -= 1.0;
    font.setPointSizeF(size);
  }
  label->setFont(font);
  label->setText(QFontMetrics(font).elidedText(text, Qt::ElideMiddle, room));
  label->setToolTip(label->text() == text ? QString() : text);
}

bool TextFits(const QLabel* label)
{
  if (label->wordWrap())
    return label->heightForWidth(label->width()) <= label->height();
  return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->contentsRect().width() - 2 * label->margin();
}

} // namespace parmix
