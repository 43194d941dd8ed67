#pragma once
// Drives a modal window that a device window opens with exec(): the test acts on the window while
// its event loop runs, and the call returns once the window has closed.
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace parmix::test {

// Calls open (which shows a modal window and returns when it closed) and, once that window runs,
// act with it. A window that act leaves open is closed without its closing question, so a failed
// expectation never blocks the test. Returns whether a modal window was seen.
template <class Window>
bool WhileModal(const std::function<void()>& open, const std::function<void(Window&)>& act)
{
  bool seen = false;
  QObject scope; // the pending call dies with it when open() showed nothing
  QTimer::singleShot(0, &scope, [&] {
    QPointer<QDialog> shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* window = qobject_cast<Window*>(shown.data());
    seen = window != nullptr;
    if (window != nullptr)
      act(*window);
    if (shown && shown->isVisible())
      shown->QDialog::done(QDialog::Rejected);
  });
  open();
  return seen;
}

} // namespace parmix::test
