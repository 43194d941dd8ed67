#pragma once
// The transfer window TPopupForm (instance PopupForm): a small always-on-top window beside every
// transfer between a device window and the transmitter. It shows a text the device window writes,
// a USB picture and a progress bar on a timer, and at the end a success picture (and closes
// itself) or a failure picture with the reason (and waits for "Schliessen"). Before a write it
// can first wait for the user's "starten". It does not talk to the device: the device window runs
// the transfer and tells the outcome through Busy and the record's LoadStatus.
//
// DeviceTransfer (DeviceTransfer.h) drives it for the device windows: it fills Memo1, sets Busy
// and, for a write, StartMode 1, shows the window and waits for the signal started() or refused();
// it runs the transfer as an operation of the link's session and reports the end: success by
// Busy := 0, a failure by LoadStatus (and the failure texts below) and the bar two steps before
// its end.
//
// "Abbrechen" while a transfer runs asks for it to stop (cancelRequested()); the window then waits
// for the transfer's end, which the driver reports as a failure with its own text. It never shows
// success for a transfer that did not complete.
//
// The bar is also the transfer's time limit: while Busy is 1 it advances one step per tick, so a
// transfer still busy after ten ticks (5 s at 500 ms) is reported as failed (gaveUp()).
#include <QDialog>
#include <QString>
#include <QTimer>

#include <cstdint>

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
  // StartMode values.
  static constexpr int kRunAtOnce = 0;
  static constexpr int kWaitForStart = 1;
  static constexpr int kStartRefused = 2;

  // FormCreate: Button2 hidden, StartMode 0. parent is the window the transfer window belongs to
  // between transfers (the selection window).
  explicit TPopupForm(QWidget* parent = nullptr);

  // Shows the window for a transfer that owner (a device window, itself modal) starts: the window
  // becomes owner's own modal child, so it takes mouse and keyboard while owner waits behind it.
  // Without an owner it stays where it is and shows non-modal.
  void ShowFor(QWidget* owner);
  // Back to the window it belonged to at creation (hidden), before owner goes away.
  void ReturnFrom(QWidget* owner);

  // 1 while the transfer has not been confirmed successful; 0 when the last answer has arrived.
  int Busy = 0;
  // 0 run at once, 1 wait for "starten", 2 the user refused the start.
  int StartMode = kRunAtOnce;

  // Where the failure reason comes from: the record's LoadStatus (1 communication error, 2 special
  // device, any other value unknown device), read when the failure is shown. Without a source the
  // value given to SetLoadStatus is used (1 at creation).
  void SetLoadStatusSource(const std::uint8_t* loadStatus) { loadStatusSource_ = loadStatus; }
  void SetLoadStatus(int loadStatus) { loadStatus_ = loadStatus; }
  int LoadStatus() const { return loadStatusSource_ ? *loadStatusSource_ : loadStatus_; }
  // The failure text for a LoadStatus in the current language.
  static QString FailureText(int loadStatus);

  // While set, "Abbrechen" asks the running transfer to stop instead of ending the display.
  void SetTransferRunning(bool running);
  bool TransferRunning() const { return transferRunning_; }
  // The failure shown at the end: text replaces the LoadStatus text when not empty (a cancelled
  // transfer); extraLine follows it (a write that stopped part-way). Both are cleared when shown.
  void SetFailureTexts(const QString& text, const QString& extraLine);

  // The timer's tick; tests call it directly to step the window.
  void Timer1Timer();
  // "starten": the transfer may begin.
  void Button2Click();
  // "Abbrechen" / "Schliessen" (and Esc): ends the display at once.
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
  void gaveUp();          // the bar ran out while the transfer was still busy

protected:
  void showEvent(QShowEvent* event) override; // FormShow
  void hideEvent(QHideEvent* event) override; // FormHide

private:
  void SetImage(const QString& name);
  void SetButton1Closes(bool closes);
  // Grows the window below the text so that all of Memo1's text shows.
  void FitText();

  QString imageName_;
  bool button1Closes_ = false;
  bool transferRunning_ = false;
  QString failureText_;
  QString extraLine_;
  int loadStatus_ = 1;
  const std::uint8_t* loadStatusSource_ = nullptr;
  QWidget* home_ = nullptr;
};

} // namespace parmix
