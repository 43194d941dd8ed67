#pragma once
// The simulation window TSimulationForm: drives the transmitter into a test state (an input value,
// an output value, the commissioning sweep) or switches simulation off. It reads the device's
// current simulation when it opens; every button writes the mode at once, the value follows
// 200 ms after the last change. The rules are in live/SimulationPoll and live/SimulationView.
//
// Opened modally by a device window for each opening:
//   ShowSimulation(state, DeviceKind::Pt, this);
// Closing while a simulation is selected asks, with "Nein" as the answer Enter gives: "Ja" switches it
// off and closes once the device has confirmed that (a switch-off the device did not confirm is
// reported once and the window stays open), "Nein" closes and leaves the device simulating,
// "Abbrechen" and Esc stay. Enter never closes the window: in the number field it takes the value.
//
// AppState::DeviceSimulating follows what the window learns of register 1000, so the device's other
// windows can say that it simulates; leaving it simulating leaves the flag set.
#include "DeviceKind.h"
#include "LiveWindow.h"
#include "live/ExpectedIdentity.h"
#include "live/SimulationPoll.h"

#include <QString>

#include <map>
#include <memory>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace parmix {

class TSimulationForm : public LiveWindow {
  Q_OBJECT

public:
  // Wider and lower than a single column of buttons would be, so that with its title bar it fits a
  // 1280 x 800 screen at 200 % (640 x 400 there) above the task bar.
  static constexpr int kDesignWidth = 340;
  static constexpr int kDesignHeight = 250;
  static constexpr int kQuestionWidth = 500;
  static constexpr int kSendDelayMs = 200;
  // The closing wait ends at the latest after this.
  static constexpr int kCloseBoundMs = 2000;
  // SimTimer tags: the identity read after opening (LiveWindowLife::kTagIdentify), the value.
  static constexpr int kTagSend = 102;

  explicit TSimulationForm(AppState& state, QWidget* parent = nullptr);

  // Set by the opener.
  ExpectedIdentity Expected;
  QString HelpFolder;
  void SetDeviceKind(DeviceKind kind);

  void SimTimerTimer(int tag);
  // A button of group 1 pressed by the user.
  void SpeedButtonClick(SimulationButton button);
  void TrackBar1Change();
  void FloatSpinEdit1Change();
  void ButtonCloseClick();
  void Retranslate();

  const SimulationState& State() const { return state_; }
  int SimTimerTag() const { return life_.Tag(); }
  bool SimTimerActive() const { return life_.TimerActive(); }
  bool ClosePending() const { return life_.Closing(); }
  QToolButton* Button(SimulationButton button) const { return buttons_.at(button); }

  QLabel* Label1 = nullptr;
  QLabel* LabelAktiv = nullptr; // "Simulation aktiv" while the device may simulate
  QToolButton* SpeedButtonOFF = nullptr;
  QToolButton* SpeedButtonINoC = nullptr;
  QToolButton* SpeedButtonINoF = nullptr;
  QToolButton* SpeedButtonINmV = nullptr;
  QToolButton* SpeedButtonINOhm = nullptr;
  QToolButton* SpeedButtonINPz = nullptr;
  QToolButton* SpeedButtonOUTmA = nullptr;
  QToolButton* SpeedButtonOUTV = nullptr;
  QToolButton* SpeedButtonTRAPEZ = nullptr;
  QSlider* TrackBar1 = nullptr;
  QDoubleSpinBox* FloatSpinEdit1 = nullptr;
  QLabel* LabelEnd = nullptr;
  QLabel* LabelAnf = nullptr;
  QLabel* LabelMWZ = nullptr;
  QPushButton* ButtonClose = nullptr;

  // FormCloseQuery: the close box, Esc and "Schliessen".
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override; // FormShow
  void hideEvent(QHideEvent* event) override; // FormHide
  void keyPressEvent(QKeyEvent* event) override;

private:
  // LiveWindowParts
  void OnTimer(int tag) override { SimTimerTimer(tag); }
  const ResourceString* Admit(const DeviceIdentity& identity) override;
  void Admitted(const DeviceIdentity& identity) override;
  // A broken port ends the write in flight, which leaves the window as the device may now be: it
  // stays open and says whether the device may simulate.
  void PortBroken() override {}

  void WriteMode(SimulationButton button, bool forClosing = false);
  void ModeWriteEnded(SimulationButton before, bool forClosing, OperationEnd end, ChainResult result);
  void SwitchOffForClosing();
  void ShowView();
  void ScheduleSend();
  void CloseAfterWait();
  ChainAction Handle(int step, const ResponseFrame& answer);

  SimulationState state_;
  bool readBack_ = false; // the opening reads are done
  bool updating_ = false; // the program sets the value controls
  std::optional<OperationEnd> switchOffEnd_; // how the closing switch-off ended, once it has
  std::map<SimulationButton, QToolButton*> buttons_;
};

// A device window's "Simulation ...": a window for this opening, shown modally, then destroyed.
int ShowSimulation(AppState& state, DeviceKind kind, QWidget* parent);

} // namespace parmix
