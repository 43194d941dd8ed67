#pragma once
// The transfer window TPopupForm (instance PopupForm): a small always-on-top window beside every
// transfer between a device window and the transmitter. It shows a text the device window writes,
// a USB picture and a progress bar on a timer, and at the end a success picture (and closes
// itself) or a failure picture with the reason (and waits for "Schliessen"). Before a write it
// first waits for the user's "starten". It does not talk to the device, and it keeps no state of
// the transfer of its own: it follows the state of the DeviceTransfer that shows it
// (FollowTransfer), and tells it the user's "starten", refusal and "Abbrechen" by its signals.
//
// DeviceTransfer (DeviceTransfer.h) fills Memo1 and shows the window; on a failure it sets the
// reason (LoadStatus and the failure texts below) and moves the bar two steps before its end.
//
// "Abbrechen" while a transfer runs asks for it to stop (cancelRequested()); the window then waits
// for the transfer's end, which the driver reports as a failure with its own text. It never shows
// success for a transfer that did not succeed.
//
// The bar is also the transfer's time limit: until the transfer succeeded it advances one step per
// tick, so a transfer still running after ten ticks (5 s at 500 ms) is reported as failed
// (gaveUp()).
#include "DeviceTransfer.h"

#include <QDialog>
#include <QString>
#include <QTimer>


class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace parmix {

class TPopupForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 320;
  static constexpr int kDesignHeight = 166;
  static constexpr int kMemoWidth = 198;
  static constexpr int kMemoHeight = 86;
  static constexpr int kTickMs = 500;
  static constexpr int kBarMaximum = 10;
  static constexpr int kSuccessShowMs = 1000; // the success picture before the window closes
  static constexpr int kRefusedCloseMs = 100; // closing after a refused start

  // FormCreate: Button2 hidden, no transfer. parent is the window the transfer window belongs to
  // between transfers (the selection window).
  explicit TPopupForm(QWidget* parent = nullptr);

  // Shows the window for a transfer that owner (a device window, itself modal) starts: the window
  // becomes owner's own modal child, so it takes mouse and keyboard while owner waits behind it.
  // Without an owner it stays where it is and shows non-modal.
  void ShowFor(QWidget* owner);
  // Back to the window it belonged to at creation (hidden), before owner goes away.
  void ReturnFrom(QWidget* owner);

  // The state of the transfer shown; the window's buttons, bar and end follow it.
  void FollowTransfer(DeviceTransfer::State state);
  DeviceTransfer::State Transfer() const { return transfer_; }

  // The failure reason, the transfer's LoadStatus (1 communication error, 2 special device, any
  // other value unknown device; 1 at creation), read when the failure is shown.
  void SetLoadStatus(int loadStatus) { loadStatus_ = loadStatus; }
  int LoadStatus() const { return loadStatus_; }
  // The failure text for a LoadStatus in the current language.
  static QString FailureText(int loadStatus);

  // The failure shown at the end: text replaces the LoadStatus text when not empty (a cancelled
  // transfer); extraLine follows it (a write that stopped part-way). Both are cleared when shown.
  void SetFailureTexts(const QString& text, const QString& extraLine);
  // The line shown with the success picture at the end (a write read back equal); cleared when shown.
  void SetSuccessLine(const QString& line) { successLine_ = line; }

  // The timer's tick; tests call it directly to step the window.
  void Timer1Timer();
  // "starten": the transfer may begin.
  void Button2Click();
  // "Abbrechen" / "Schliessen" (and Esc): refuses a start, asks a running transfer to stop, or
  // ends the display of an ended one at once.
  void Button1Click();
  // Caption, button texts in the current language (after a language switch; the window does it
  // itself whenever it is shown).
  void Retranslate();

  // The resource name of the picture shown ("IDB_USB", "IDB_OKUSB", "IDB_NOUSB").
  QString ImageName() const { return imageName_; }
  // Button1 reads "Schliessen": the next tick at the bar's end, or the button, closes the window.
  bool Button1Closes() const { return button1Closes_; }

  QLabel* Image1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QTimer Timer1;

  // Esc and the system's close command act as Button1, except while a transfer runs (then only
  // the button stops it).
  void reject() override;

signals:
  void started();         // "starten" was pressed
  void refused();         // the start was refused
  void cancelRequested(); // "Abbrechen" while the transfer runs
  void gaveUp();          // the bar ran out while the transfer still ran

protected:
  void showEvent(QShowEvent* event) override; // FormShow
  void hideEvent(QHideEvent* event) override; // FormHide

private:
  void SetImage(const QString& name);
  void SetButton1Closes(bool closes);
  void RefuseStart();
  // The transfer's part is over for the bar: it succeeded, or its start was refused.
  bool Ended() const;
  // Grows the window below the text so that all of Memo1's text shows.
  void FitText();

  QString imageName_;
  bool button1Closes_ = false;
  DeviceTransfer::State transfer_ = DeviceTransfer::State::Idle;
  bool startRefused_ = false; // the window closes without the success picture
  QString failureText_;
  QString extraLine_;
  QString successLine_;
  int loadStatus_ = 1;
  QWidget* home_ = nullptr;
};

} // namespace parmix
