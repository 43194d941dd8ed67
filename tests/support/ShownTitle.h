#pragma once
// A window's title as the window system shows it: the "[*]" placeholder becomes "*" while the
// window is marked modified and disappears otherwise.
#include <QString>
#include <QWidget>

namespace parmix::test {

inline QString ShownTitle(const QWidget& window)
{
  QString title = window.windowTitle();
  title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
  return title;
}

} // namespace parmix::test
