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
#include "AppState.h"
#include "DeviceKind.h"
#include "live/ExpectedIdentity.h"
#include "live/SimulationPoll.h"

#include <QDialog>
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

class LiveOperations;
class ModbusTimer;

class TSimulationForm : public QDialog {
  Q_OBJECT

public:
  // Wider and lower than a single column of buttons would be, so that with its title bar it fits a
  // 1280 x 800 screen at 200 % (640 x 400 there) above the task bar.
  static constexpr int kDesignWidth = 340;
  static constexpr int kDesignHeight = 250;
  static constexpr int kQuestionWidth = 500;
  static constexpr int kStartMs = 500;
  static constexpr int kSendDelayMs = 200;
  // The closing wait ends at the latest after this.
  static constexpr int kCloseBoundMs = 2000;
  // SimTimer tags.
  static constexpr int kTagIdle = 100;
  static constexpr int kTagStart = 101;
  static constexpr int kTagSend = 102;

  explicit TSimulationForm(AppState& state, QWidget* parent = nullptr);
  ~TSimulationForm() override;

  // Set by the opener.
  ExpectedIdentity Expected;
  QString HelpFolder;
  void SetDeviceKind(DeviceKind kind);

  void SimTimerTimer();
  // A button of group 1 pressed by the user.
  void SpeedButtonClick(SimulationButton button);
  void TrackBar1Change();
  void FloatSpinEdit1Change();
  void ButtonCloseClick();
  void Retranslate();

  const SimulationState& State() const { return state_; }
  int SimTimerTag() const { return tag_; }
  bool SimTimerActive() const;
  bool ClosePending() const { return closing_; }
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
  void StartTimer(int tag, int ms);
  void Identified(bool answered, OperationEnd end);
  void WriteMode(SimulationButton button, bool forClosing = false);
  void ModeWriteEnded(SimulationButton before, bool forClosing, OperationEnd end, ChainResult result);
  void SwitchOffForClosing();
  void ShowView();
  void ScheduleSend();
  void CloseAfterWait();
  void CloseNow();

  AppState& app_;
  std::unique_ptr<LiveOperations> ops_;
  std::unique_ptr<ModbusTimer> timer_;
  int tag_ = kTagIdle;
  SimulationState state_;
  bool readBack_ = false; // the opening reads are done
  bool closing_ = false;
  bool updating_ = false; // the program sets the value controls
  std::optional<OperationEnd> switchOffEnd_; // how the closing switch-off ended, once it has
  std::map<SimulationButton, QToolButton*> buttons_;
};

// A device window's "Simulation ...": a window for this opening, shown modally, then destroyed.
int ShowSimulation(AppState& state, DeviceKind kind, QWidget* parent);

} // namespace parmix
