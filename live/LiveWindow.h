#pragma once
// What the four live windows stand on: a fixed dialog on the program's link whose life
// (LiveWindowLife: the tagged timer, the identity read, the refusal, the closing wait) is bound to
// the window's showing, hiding and closing. A window supplies its ticks, its admission check and
// what it starts with an admitted device (LiveWindowParts); a failure shows its text and closes.
#include "AppState.h"
#include "live/LiveWindowLife.h"

#include <QDialog>

namespace parmix {

class LiveWindow : public QDialog, protected LiveWindowParts {
  Q_OBJECT

protected:
  // noAnswerText: the window's message when the device does not answer its identity read.
  LiveWindow(AppState& state, QWidget* parent, const char* objectName, int width, int height,
             const ResourceString& noAnswerText);

  // LiveWindowParts: shows the text (none for a broken port, which the link has reported) and
  // closes at once.
  void Fail(const ResourceString* text) override;
  // The link's port broke down while the window is shown: the window fails without a text.
  virtual void PortBroken() { Fail(nullptr); }
  // Closes now with result; an operation still running ends without reaching the window.
  void CloseNow(int result = QDialog::Rejected);
  // Closes once the window's operations have ended, or after boundMs; cancel lets a poll go after
  // its request in flight, otherwise a write runs to its end. Nothing happens while closing.
  void CloseWhenIdle(int boundMs, bool cancel);

  void hideEvent(QHideEvent* event) override; // no more ticks
  LiveOperations& Operations() { return life_.Operations(); }

  AppState& app_;
  LiveWindowLife life_;
};

} // namespace parmix
