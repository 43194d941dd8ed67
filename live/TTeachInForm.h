#pragma once
// The teach-in window TTeachInForm: sets the universal transmitter's measuring range from the real
// end positions of a resistance, mV or potentiometer input, by drag pointers or by manual end
// points. "Speichern" stores them in the device and, once the device confirmed, in the record
// (MbAnfang, MbEnde). The rules are in live/TeachIn.
//
// Opened by the universal window's TeachInBitBtn for each opening:
//   if (ShowTeachIn(state, SensorComboBox->currentText(), TeachInBitBtn->isVisible(), this) == QDialog::Accepted)
//     ShowData();   // the record holds the new measuring range
// A device on its DIP switches, or a sensor without teach-in, is refused before any command is
// sent. Every closing after a started teach-in ends it on the device (command 0).
#include "LiveWindow.h"
#include "live/ExpectedIdentity.h"
#include "live/TeachIn.h"

#include <QColor>
#include <QString>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace parmix {

class TTeachInForm : public LiveWindow {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 289;
  static constexpr int kDesignHeight = 258;
  static constexpr int kPollMs = 700;
  static constexpr int kFirstPollMs = 100;
  static constexpr int kCloseBoundMs = 2000;
  // TeachTimer tags: the identity read after opening (LiveWindowLife::kTagIdentify), the poll.
  static constexpr int kTagPoll = LiveWindowLife::kTagPoll;

  explicit TTeachInForm(AppState& state, QWidget* parent = nullptr);

  // Set by the opener: type 2, variant 0, code -1 (the universal transmitter).
  ExpectedIdentity Expected;
  // The opener offers teach-in for the selected sensor (its TeachInBitBtn is visible).
  bool TeachInOffered = true;
  // Label1: the name of the selected sensor.
  void SetSensorName(const QString& name);

  void TeachTimerTimer(int tag);
  void BitBtn1Click(); // MAN, then SET
  void Button1Click(); // Speichern
  void Button2Click(); // Abbrechen
  void Retranslate();

  const TeachInState& State() const { return state_; }
  int TeachTimerTag() const { return life_.Tag(); }
  bool ClosePending() const { return life_.Closing(); }
  // Panel1 or Panel2 shows green (its end point changed with the last poll).
  static bool PanelGreen(const QFrame* panel);
  // Panel3's background (its text black or white, whichever reads): the info colour while the value
  // is live or awaited, the fault colour while the device does not answer or reports a sensor break
  // or device fault, amber while it simulates its input.
  static QColor LivePanelColour(TeachInLive live);

  QLabel* Label5 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Panel3 = nullptr;
  QLabel* Panel1 = nullptr;
  QLabel* Panel2 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel* Label4 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;

  // FormCloseQuery: the close box and Esc act as "Abbrechen".
  void reject() override;

signals:
  // The device stored the end points and the record took them as the measuring range.
  void rangeSaved(float begin, float end);

protected:
  void showEvent(QShowEvent* event) override; // FormShow

private:
  // LiveWindowParts
  void OnTimer(int tag) override { TeachTimerTimer(tag); }
  const ResourceString* Admit(const DeviceIdentity& identity) override;
  void Admitted(const DeviceIdentity& identity) override;
  // Shows the text and closes, ending teach-in on the device when it was started (a broken port:
  // nothing more reaches the device).
  void Fail(const ResourceString* text) override;

  void PollEnded(OperationEnd end, ChainResult result);
  void ShowLiveValue(const TeachInView& view);
  void Started(OperationEnd end, ChainResult result);
  void Saved(OperationEnd end, ChainResult result);
  void EndAndClose(int result);
  void ShowView();
  ChainAction Handle(int step, const ResponseFrame& answer);

  TeachInState state_;
};

// The universal window's TeachInBitBtn: a window for this opening, shown modally, then destroyed.
// Accepted when the record holds the new measuring range.
int ShowTeachIn(AppState& state, const QString& sensorName, bool teachInOffered, QWidget* parent);

} // namespace parmix
