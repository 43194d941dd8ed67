#pragma once
// Input as a person gives it: mouse clicks and keys go to a window through the window system, so
// modality, focus and default buttons apply (a click on a window that a modal window blocks is
// dropped, as on a desktop). Handlers are never called directly.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace parmix::test {

inline QWindow* WindowOf(QWidget* widget) { return widget->window()->windowHandle(); }

// A left click in the middle of a widget (or at a point of it).
inline void Click(QWidget* widget, QPoint at = QPoint(-1, -1))
{
  const QPoint local = at.x() < 0 ? widget->rect().center() : at;
  QTest::mouseClick(WindowOf(widget), Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), local));
  QApplication::processEvents();
}

// A key pressed and released on a window; the window's focus widget takes it.
inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QTest::keyClick(WindowOf(window), key, modifiers);
  QApplication::processEvents();
}

// Typed text, character by character, into the focus widget of the window.
inline void Type(QWidget* window, const QString& text)
{
  for (const QChar c : text)
    QTest::keyClick(WindowOf(window), c.toLatin1());
  QApplication::processEvents();
}

// Clicks into a field, selects what it holds and types text over it.
inline void TypeInto(QWidget* field, const QString& text)
{
  Click(field);
  Key(field, Qt::Key_A, Qt::ControlModifier);
  Type(field, text);
}

} // namespace parmix::test
