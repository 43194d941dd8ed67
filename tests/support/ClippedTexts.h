#pragma once
// What a person would see cut off in a window: a label whose text is wider than the room it has
// (or, word-wrapped, taller), a button whose text is wider than its face, a radio item that does
// not show at all, a group title wider than its frame.
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace parmix::test {

// A caption as shown: its mnemonic '&' is not drawn ("&&" is a drawn '&').
inline QString ShownCaption(QString text)
{
  const qsizetype at = text.indexOf(QLatin1Char('&'));
  if (at >= 0 && at + 1 < text.size())
    text.remove(at, 1);
  return text;
}

// The clipped texts of a window's visible controls, as "objectName: text".
inline QStringList ClippedTexts(const QWidget& window)
{
  QStringList clipped;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().isEmpty())
      continue;
    const QFontMetrics metrics(label->font());
    const QRect room = label->contentsRect();
    const bool fits =
        label->wordWrap()
            ? metrics.boundingRect(room, Qt::TextWordWrap | static_cast<int>(label->alignment()), label->text()).height() <=
                  room.height()
            : metrics.horizontalAdvance(label->text()) <= room.width();
    if (!fits)
      clipped << label->objectName() + QStringLiteral(": ") + label->text();
  }
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window) || button->text().isEmpty())
      continue;
    // a radio button's circle, a push button's bevel
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const int room = button->width() - (radio ? 20 : 8);
    if (QFontMetrics(button->font()).horizontalAdvance(ShownCaption(button->text())) > room)
      clipped << button->objectName() + QStringLiteral(": ") + button->text();
  }
  for (const RadioGroup* group : window.findChildren<RadioGroup*>()) {
    if (!group->isVisibleTo(&window))
      continue;
    for (const QRadioButton* button : group->findChildren<QRadioButton*>())
      if (!button->isVisibleTo(&window))
        clipped << button->text() + QStringLiteral(" (hidden)"); // rebuilt items of a shown group
    if (QFontMetrics(group->font()).horizontalAdvance(ShownCaption(group->title())) > group->width() - 16)
      clipped << group->objectName() + QStringLiteral(": ") + group->title();
  }
  return clipped;
}

} // namespace parmix::test
