#pragma once
// The configuration window of the Pt-100 transmitter (KV 73200) and of the thermocouple
// transmitter (KV 73800). Both have one layout and one behaviour; what differs between them is the
// PtTcKind the window is given (catalogue, connection or compensation list, DIP column, texts,
// pictures, help folder). The window is thin: PtTcEditor (core/ptc) holds the rules and edits the
// program's record DevParams; each handler passes one user edit to the editor and shows its view
// again, with the controls' signals blocked while the view is applied.
//
// The menus, files, questions, device transfers, the protocol entries, language and unit and
// closing are the shell's (ui/ConfigurationWindow); diagnosis and simulation open their live
// windows (live/) for the window's kind. These windows have no teach-in.
#include "ConfigurationWindow.h"
#include "DeviceCompareCommand.h"
#include "ptc/PtTcEditor.h"

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;

namespace parmix {

class DeviceWindowHost;
class DiagramImageWidget;
class DeviceImageWidget;
class WiringImageWidget;
class DipImageWidget;
class RadioGroup;

class TPtTcForm : public ConfigurationWindow {
  Q_OBJECT

public:
  // FormCreate. kind is PtWindowKind() (TKV73200Form) or TcWindowKind() (TKV73800Form).
  TPtTcForm(DeviceWindowHost& host, const PtTcKind& kind, QWidget* parent = nullptr);
  ~TPtTcForm() override;

  // ---- Handlers (the shell has the menus', the files' and the transfers') ------------------------
  void SensorComboBoxChange();
  void KompensationComboBoxChange();
  void AnfangFloatSpinEditChange();
  void EndFloatSpinEditChange();
  void EditMessStelleChange();
  void AusgangRadioGroupClick();
  void KennlinieRadioGroupClick();
  void FehlerRadioGroupClick();
  void MenuDeviceDiagClick() override;
  void MenuItem13Click() override; // Simulation
  void DiagrammImageMouseMove(int x, int y);
  void DiagrammImageMouseLeave();
  void Image1MouseMove(int x, int y);
  void Image1MouseLeave();

  // ---- Window operations ------------------------------------------------------------------------
  // The editor's view into the controls.
  void ShowView() override;

  const PtTcKind& Kind() const { return kind_; }
  PtTcEditor& Editor() { return editor_; }
  // "Mit Gerät vergleichen" in the device menu and the comparison it shows.
  DeviceCompareCommand& Compare() { return *compare_; }

  // ---- Controls (the menus, the heading, the tag and the four big buttons are the shell's) -------
  QLabel* Label2 = nullptr;
  QComboBox* SensorComboBox = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* KompensationComboBox = nullptr;
  QLabel* Label4 = nullptr;
  QDoubleSpinBox* AnfangFloatSpinEdit = nullptr;
  QLabel* Label139 = nullptr;
  QLabel* Label137 = nullptr;
  QDoubleSpinBox* EndFloatSpinEdit = nullptr;
  QLabel* Label138 = nullptr;
  QLabel* SpanError = nullptr;
  DeviceImageWidget* Image1 = nullptr; // with Image1Overlay, the terminal numbers under the mouse
  WiringImageWidget* ImageAnschaltung = nullptr;
  QFrame* Bevel1 = nullptr;
  RadioGroup* AusgangRadioGroup = nullptr;
  RadioGroup* FehlerRadioGroup = nullptr;
  RadioGroup* KennlinieRadioGroup = nullptr;
  DiagramImageWidget* DiagrammImage = nullptr;
  QLabel* ValueLabel = nullptr;
  DipImageWidget* ImageDipS1 = nullptr;
  DipImageWidget* ImageDipS2 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;

protected:
  void UpdateControlCaptions() override;
  QString SaveBlockedText() const override;

private:
  void CreateControls();
  void ConnectHandlers();
  void SetHelpKeywords();

  const PtTcKind& kind_;
  PtTcEditor editor_;
  DeviceCompareCommand* compare_ = nullptr; // the window's child
};

// The Pt-100 and the thermocouple transmitter's window are one class on the kind's data.
using TKV73200Form = TPtTcForm;
using TKV73800Form = TPtTcForm;

} // namespace parmix
