#pragma once
// The diagnosis window TFormDiag (object name FormDiag, created when it is opened): the live state of the
// attached transmitter, polled every 500 ms, with a trend of the measured value and the output
// below the values and an export of the polled values as CSV. The rules are in live/DiagnosisPoll
// and live/DiagnosisView; this window shows them.
//
// Opened modally by a device window:
//   ShowDiagnosis(state, DeviceKind::Universal, this);
// It checks the identity first ("Diagnose unzulaessig" and closes for a device of another kind).
// A poll that fails shows at once: the values read "-", the lamps show nothing, the panel turns
// red and the banner says why (no answer, exception, foreign answer); polling goes on and the
// window recovers when the device answers again. The banner also says when the device simulates
// (amber panel) or marks its value invalid. Closing stops polling and closes once the request in
// flight has ended (the master gives up on it at the latest). On a screen too low for the trend
// the trend folds away.
#include "DeviceKind.h"
#include "LiveWindow.h"
#include "live/DiagnosisPoll.h"
#include "live/DiagnosisSample.h"
#include "live/ExpectedIdentity.h"

#include <QRect>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace parmix {

class DiagnosisTrend;

class TFormDiag : public LiveWindow {
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 320;
  static constexpr int kDesignHeight = 322; // the values, banner, lamps and buttons; the trend adds below
  static constexpr int kTrendHeight = 210;
  // Room the window system's frame takes around the window (title bar and borders).
  static constexpr int kFrameAllowance = 40;
  static constexpr int kTickMs = 500;
  // Closing waits at most this long for the request in flight (beyond the master's give-up).
  static constexpr int kCloseBoundMs = DeviceSession::kStepGuardMs;
  // DiagTimer tags.
  static constexpr int kTagIdentify = LiveWindowLife::kTagIdentify;
  static constexpr int kTagPoll = LiveWindowLife::kTagPoll;

  explicit TFormDiag(AppState& state, QWidget* parent = nullptr);

  // Set by the opening device window before it shows the window.
  ExpectedIdentity Expected;
  QString HelpFolder; // "kv73000", "kv73200", "kv73800"; empty: "common"
  void SetDeviceKind(DeviceKind kind);

  // The timer's tick (DiagTimer runs on the link's clock).
  void DiagTimerTimer();
  // "Schliessen".
  void Button1Click();
  // "Export als CSV ...".
  void ButtonExportClick();
  // "Trend": shows or folds away the trend.
  void ButtonTrendClick();
  void Retranslate();
  // Folds the trend away when the window with it would not fit the available area (and offers it
  // again when it would); called on showing with the screen's area.
  void FitTo(const QRect& available);
  bool TrendShown() const { return trendShown_; }

  const DiagnosisState& State() const { return state_; }
  const std::vector<DiagnosisSample>& Samples() const { return samples_; }
  int DiagTimerTag() const { return life_.Tag(); }
  bool DiagTimerActive() const { return life_.TimerActive(); }
  // Closing waits for the request in flight.
  bool ClosePending() const { return life_.Closing(); }
  const DiagnosisTrend* Trend() const { return trend_; }

  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* mwTemp = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* mwVergl = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* mwOut = nullptr;
  QLabel* LEDrangeout = nullptr;
  QLabel* LEDsensorbruch = nullptr;
  QLabel* LEDparaRange = nullptr;
  QLabel* LEDparaInput = nullptr;
  QLabel* LEDdeviceError = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* LabelBanner = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* ButtonExport = nullptr;
  QPushButton* ButtonTrend = nullptr;

  // The name of the picture a lamp shows ("IDB_LED_RT", "IDB_LED_OFF" or "IDB_LED_UNKNOWN").
  static QString LampName(const QLabel* lamp);

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override; // FormShow
  void hideEvent(QHideEvent* event) override; // FormHide

private:
  // LiveWindowParts
  void OnTimer(int tag) override;
  const ResourceString* Admit(const DeviceIdentity& identity) override;
  void Admitted(const DeviceIdentity& identity) override;
  bool KeepAsking() override;

  void StartPoll(ChainAction first);
  void PollEnded(OperationEnd end);
  void ShowView();
  void SetLamp(QLabel* lamp, bool lit, bool known);
  void SetTrendShown(bool shown);

  DiagnosisState state_;
  std::vector<DiagnosisSample> samples_;
  std::int64_t pollStartUs_ = -1;
  bool everPolled_ = false; // a poll has brought values since the window opened
  QString firmwareText_;
  DiagnosisTrend* trend_ = nullptr;
  QFrame* trendRule_ = nullptr;
  bool trendWanted_ = true; // the user's choice
  bool trendFits_ = true;   // the screen has room for it
  bool trendShown_ = true;
};

// What a device window's "Diagnose ..." does: a diagnosis window of its own
// for the kind, shown modally.
int ShowDiagnosis(AppState& state, DeviceKind kind, QWidget* parent);

} // namespace parmix
