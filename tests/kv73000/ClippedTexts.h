#pragma once
// What a person would see cut off in a window: a label or button whose text is wider than the
// widget shows it, a radio item that does not show at all, a group title wider than its frame.
#include "RadioGroup.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

namespace parmix::test {

inline QStringList ClippedTexts(QWidget& window)
{
  QStringList clipped;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty())
      continue;
    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) > label->width())
      clipped << label->objectName() + ": " + label->text();
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(&window))
      continue;
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const int room = button->width() - (radio ? 20 : 8);
    if (!button->text().isEmpty() && QFontMetrics(button->font()).horizontalAdvance(button->text()) > room)
      clipped << button->objectName() + ": " + button->text();
  }
  for (RadioGroup* group : window.findChildren<RadioGroup*>()) {
    for (QRadioButton* button : group->findChildren<QRadioButton*>())
      if (group->isVisibleTo(&window) && !button->isVisibleTo(&window))
        clipped << button->text() + " (hidden)"; // rebuilt items of a shown group
    if (QFontMetrics(group->font()).horizontalAdvance(group->title()) > group->width() - 16)
      clipped << group->objectName() + ": " + group->title();
  }
  return clipped;
}

} // namespace parmix::test
