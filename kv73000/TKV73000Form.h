#pragma once
// The universal transmitter's configuration window TKV73000Form. It is thin: the rules live in
// UniversalEditor (core/kv73000), which edits the program's record DevParams and the two change
// flags. Each handler passes one user edit to the editor and shows the editor's view again;
// ShowView applies that view to the controls with their signals blocked, so only the user's own
// edits reach the handlers.
//
// The menus, files, questions, device transfers, the protocol entries, language and unit and
// closing are the shell's (ui/ConfigurationWindow); diagnosis, simulation and teach-in open their
// live windows (live/) on the link's session.
#include "ConfigurationWindow.h"
#include "DeviceCompareCommand.h"
#include "kv73000/UniversalEditor.h"

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace parmix {

class DeviceWindowHost;
class DiagramImageWidget;
class DeviceImageWidget;
class WiringImageWidget;
class DipImageWidget;

class TKV73000Form : public ConfigurationWindow {
  Q_OBJECT

public:
  // FormCreate.
  explicit TKV73000Form(DeviceWindowHost& host, QWidget* parent = nullptr);
  ~TKV73000Form() override;

  // ---- Handlers (the shell has the menus', the files' and the transfers') ------------------------
  void SensorComboBoxChange();
  void KompensationComboBoxChange();
  void AnfangFloatSpinEditChange();
  void EndFloatSpinEditChange();
  void EditOfs2WireChange(QLineEdit* edit); // EditOfs2Wire and EditManTemp
  void EditMessStelleChange();
  void AusgangRadioGroupClick();
  void KennlinieRadioGroupClick();
  void FehlerRadioGroupClick();
  void OutAnfangFloatSpinEditChange(QDoubleSpinBox* field); // both output-range fields
  void TeachInBitBtnClick();
  void TabelleBitBtnClick();
  void MenuDeviceDiagClick() override;
  void MenuItem13Click() override; // Simulation ...
  void DiagrammImageMouseMove(int x, int y);
  void DiagrammImageMouseLeave();
  void Image1MouseMove(int x, int y);
  void Image1MouseLeave();

  // ---- Window operations ------------------------------------------------------------------------
  // The editor's view into the controls.
  void ShowView() override;

  UniversalEditor& Editor() { return editor_; }
  // "Mit Gerät vergleichen" in the device menu and the comparison it shows.
  DeviceCompareCommand& Compare() { return *compare_; }

  // ---- Controls (the menus, the heading, the tag and the four big buttons are the shell's) -------
  QLabel* Label2 = nullptr;
  QComboBox* SensorComboBox = nullptr;
  QToolButton* TabelleBitBtn = nullptr;
  QToolButton* TeachInBitBtn = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* KompensationComboBox = nullptr;
  QLabel* Label4 = nullptr;
  QDoubleSpinBox* AnfangFloatSpinEdit = nullptr;
  QLabel* Label139 = nullptr;
  QLabel* Label137 = nullptr;
  QDoubleSpinBox* EndFloatSpinEdit = nullptr;
  QLabel* Label138 = nullptr;
  QLabel* Label142 = nullptr;
  QLineEdit* EditOfs2Wire = nullptr;
  QLabel* Label144 = nullptr;
  QLabel* Label143 = nullptr;
  QLineEdit* EditManTemp = nullptr;
  QLabel* Label145 = nullptr;
  QLabel* SpanError = nullptr;
  DeviceImageWidget* Image1 = nullptr;
  WiringImageWidget* ImageAnschaltung = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label7 = nullptr;
  QComboBox* AusgangComboBox = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* KennlinieComboBox = nullptr;
  QLabel* Label9 = nullptr;
  QDoubleSpinBox* OutAnfangFloatSpinEdit = nullptr;
  QLabel* Label141 = nullptr;
  QDoubleSpinBox* OutEndFloatSpinEdit = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* SpanError1 = nullptr;
  QLabel* Label10 = nullptr;
  QComboBox* FehlerComboBox = nullptr;
  DiagramImageWidget* DiagrammImage = nullptr;
  QLabel* ValueLabel = nullptr;
  QLabel* PCLabel = nullptr;
  QLabel* Label5 = nullptr;
  DipImageWidget* ImageDipS1 = nullptr;
  QLabel* Label6 = nullptr;
  DipImageWidget* ImageDipS2 = nullptr;

protected:
  void UpdateControlCaptions() override;
  QString SaveBlockedText() const override;

private:
  void CreateControls();
  void SetHelpKeywords();
  void ConnectHandlers();

  UniversalEditor editor_;
  DeviceCompareCommand* compare_ = nullptr; // the window's child
};

} // namespace parmix
