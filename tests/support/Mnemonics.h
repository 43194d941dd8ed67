#pragma once
// Alt and a letter reach every visible button of a window: each caption has its '&' letter, and no
// letter is taken twice.
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace parmix::test {

// The captions of the window's visible buttons that lack a mnemonic or share one, with the letter.
inline QStringList MnemonicFaults(const QWidget& window)
{
  QStringList faults;
  QStringList letters;
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    const QString text = button->text();
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    if (!button->isVisibleTo(&window) || !hasLetter)
      continue; // a glyph button (arrows, a sign) has no letter to give
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    const QString letter = at >= 0 && at + 1 < text.size() ? text.mid(at + 1, 1).toLower() : QString();
    if (letter.isEmpty() || letters.contains(letter))
      faults << text;
    letters << letter;
  }
  return faults;
}

} // namespace parmix::test
