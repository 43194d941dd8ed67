#pragma once
// The fault diagnosis window TFormFaultDiag (instance FormFaultDiag): a second live diagnosis for
// devices with a relay output and a signal output (primary value, secondary value in %, MIN/MAX
// limits, acknowledgement, NE43 ranges). None of the three transmitter windows opens it: no
// transmitter of this program has its registers.
// It polls with the diagnosis window's mechanics; the rules are in live/FaultDiagnosis. The values
// sit on the left and the lamps on the right, so the window fits a low screen.
#include "LiveWindow.h"
#include "live/ExpectedIdentity.h"
#include "live/FaultDiagnosis.h"

#include <QString>

#include <memory>

class QFrame;
class QLabel;
class QPushButton;

namespace parmix {

class TFormFaultDiag : public LiveWindow {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 560;
  static constexpr int kDesignHeight = 258;
  static constexpr int kTickMs = 500;
  static constexpr int kCloseBoundMs = DeviceSession::kStepGuardMs;

  explicit TFormFaultDiag(AppState& state, QWidget* parent = nullptr);

  // The identity the device must have; nothing in the program sets it.
  ExpectedIdentity Expected;

  void FaultDiagTimerTimer();
  void ButtonQuittungClick();
  void Button1Click();
  void Retranslate();

  const FaultDiagnosisState& State() const { return state_; }
  static QString LampName(const QLabel* lamp);

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* mwPrimary = nullptr;
  QLabel* mwSecondary = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* LED_relais = nullptr;
  QLabel* mwOut = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* LED_fault = nullptr;
  QLabel* mwOut1 = nullptr;
  QLabel* LED_GWmax = nullptr;
  QLabel* LED_GWmin = nullptr;
  QLabel* LED_Primary = nullptr;
  QLabel* LED_Secondary = nullptr;
  QLabel* LED_ErrRange = nullptr;
  QLabel* LED_ErrExtRange = nullptr;
  QLabel* LED_ErrNE43 = nullptr;
  QLabel* LED_ErrConf = nullptr;
  QLabel* LED_ErrDevice = nullptr;
  QLabel* LED_Quittung = nullptr;
  QLabel* Label2 = nullptr;
  QPushButton* ButtonQuittung = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* LabelBanner = nullptr;
  QPushButton* Button1 = nullptr;

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // LiveWindowParts
  void OnTimer(int tag) override;
  const ResourceString* Admit(const DeviceIdentity& identity) override;
  void Admitted(const DeviceIdentity& identity) override;
  bool KeepAsking() override;

  void StartPoll(ChainAction first);
  void PollEnded(OperationEnd end);
  void ShowView();

  FaultDiagnosisState state_;
  bool everPolled_ = false; // a poll has brought values since the window opened
  QString firmwareText_;
  std::vector<std::pair<QLabel*, QLabel*>> lampTexts_; // lamp, its text
};

} // namespace parmix
