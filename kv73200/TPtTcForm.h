#pragma once
// The configuration window of the Pt-100 transmitter (KV 73200) and of the thermocouple
// transmitter (KV 73800). Both have one layout and one behaviour; what differs between them is the
// PtTcKind the window is given (catalogue, connection or compensation list, DIP column, texts,
// pictures, help folder). The window is thin: PtTcEditor (core/ptc) holds the rules and edits the
// program's record DevParams; each handler passes one user edit to the editor and shows its view
// again, with the controls' signals blocked while the view is applied.
//
// The protocol entries build the protocol from the record (reports/ProtocolCommands); diagnosis and
// simulation open their live windows (live/) for the window's kind. These windows have no teach-in.
//
// Device loads and saves run through DeviceTransfer; a read is taken into the record only when it
// completed. Files go through core/dataset, questions and messages through UserPrompts.
#include "DeviceTransfer.h"
#include "ptc/PtTcEditor.h"
#include "ProtocolContent.h"

#include <QDialog>
#include <QTimer>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace parmix {

struct AppState;
class DeviceWindowHost;
class DiagramImageWidget;
class DeviceImageWidget;
class WiringImageWidget;
class DipImageWidget;
class RadioGroup;

class TPtTcForm : public QDialog {
  Q_OBJECT

public:
  static constexpr int kClientWidth = 774;
  static constexpr int kClientHeight = 475;
  // DevTimer tags.
  static constexpr int kTagStartup = 101;
  static constexpr int kTagIdle = 100;
  static constexpr int kStartupMs = 100;

  // "Speichern" writes to the current file; "Speichern unter ...", the button and the save
  // question always ask for a name.
  enum class SaveCommand { Save, SaveAs };

  // FormCreate. kind is PtWindowKind() (TKV73200Form) or TcWindowKind() (TKV73800Form).
  TPtTcForm(DeviceWindowHost& host, const PtTcKind& kind, QWidget* parent = nullptr);
  ~TPtTcForm() override;

  // ---- Handlers ---------------------------------------------------------------------------------
  void DevTimerTimer();
  void SensorComboBoxChange();
  void KompensationComboBoxChange();
  void AnfangFloatSpinEditChange();
  void EndFloatSpinEditChange();
  void EditMessStelleChange();
  void AusgangRadioGroupClick();
  void KennlinieRadioGroupClick();
  void FehlerRadioGroupClick();
  void LoadButtonClick();
  // Whether the file was written.
  bool SaveButtonClick(SaveCommand command);
  void DeviceLoadData();
  void DeviceSaveData();
  void MenuItem2Click();
  void MenuItem7Click();    // Export als PDF
  void MenuItem8Click();    // Drucken ...
  void MenuPreviewClick();  // Druckvorschau ...
  void MenuDeviceDiagClick();
  void MenuItem13Click();   // Simulation
  void MenuItem11Click(int tag);  // 0 Deutsch, 1 English, 2 Français
  void MenuItem18Click(int unit); // 0 °C, 1 °F
  void MenuItem21Click();
  void DiagrammImageMouseMove(int x, int y);
  void DiagrammImageMouseLeave();
  void Image1MouseMove(int x, int y);
  void Image1MouseLeave();

  // ---- Window operations ------------------------------------------------------------------------
  // The two questions; false only for "Abbrechen".
  bool AskSave();
  bool AskTransmit();
  // FormCloseQuery: whether the window may close.
  bool FormCloseQuery();
  // Reads a data-set file into the record; a rejected file changes nothing but LoadStatus.
  bool ReadDataSetFile(const QString& path);
  void ApplyLanguage();
  void UpdateCaptions();
  // The whole record into the controls (after a device read or a file load).
  void ShowData();
  // The editor's view into the controls.
  void ShowView();
  void UpdateTitle();

  const PtTcKind& Kind() const { return kind_; }
  PtTcEditor& Editor() { return editor_; }
  DeviceTransfer& Transfer() { return transfer_; }

  // ---- Controls ---------------------------------------------------------------------------------
  QMenuBar* MainMenu1 = nullptr;
  QMenu* MenuItem1 = nullptr;     // Datei
  QAction* MenuItem3 = nullptr;   // Öffnen ...
  QAction* MenuItem4 = nullptr;   // Speichern
  QAction* MenuItem5 = nullptr;   // Speichern unter ...
  QAction* MenuItem7 = nullptr;   // Export als PDF
  QAction* MenuItem8 = nullptr;   // Drucken ...
  QAction* MenuPreview = nullptr; // Druckvorschau ...
  QAction* MenuItem2 = nullptr;   // Zurück zur Geräteauswahl
  QMenu* MenuGeraet = nullptr;
  QAction* MenuDeviceLoad = nullptr;
  QAction* MenuDeviceSave = nullptr;
  QAction* MenuDeviceDiag = nullptr;
  QAction* MenuItem13 = nullptr;  // Simulation
  QMenu* MenuItem10 = nullptr;    // Einstellungen
  QAction* MenuItem11 = nullptr;  // Deutsch
  QAction* MenuItem12 = nullptr;  // English
  QAction* MenuItem22 = nullptr;  // Français
  QAction* MenuItem18 = nullptr;  // °C
  QAction* MenuItem19 = nullptr;  // °F
  QMenu* MenuItem14 = nullptr;    // Hilfe
  QAction* MenuItem15 = nullptr;  // Hilfethemen Online
  QAction* MenuItem16 = nullptr;  // Zur Website
  QAction* MenuItem20 = nullptr;  // separator
  QAction* MenuItem21 = nullptr;  // Über Parmix ...

  QLabel* Label1 = nullptr;
  QLabel* DipModeLabel = nullptr; // shown while the device works on its DIP switches
  QLabel* SimulationBanner = nullptr; // shown while the device simulates
  QLabel* MessstelleLabel = nullptr;
  QLineEdit* EditMessStelle = nullptr;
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
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* GetButton = nullptr;
  QPushButton* PutButton = nullptr;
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
  QTimer DevTimer;
  int DevTimerTag = 0;

public slots:
  // Esc, the close box and "Zurück zur Geräteauswahl" ask FormCloseQuery first.
  void reject() override;

private:
  void CreateMenu();
  void CreateControls();
  void ConnectHandlers();
  void SetHelpKeywords();
  void UpdateTransferEnable();
  void ReadPendingFile();
  // The configuration protocol of the record as the window shows it.
  ProtocolContent Protocol() const;

  DeviceWindowHost& host_;
  AppState& state_;
  const PtTcKind& kind_;
  PtTcEditor editor_;
  DeviceTransfer transfer_;
  bool saveAllowed_ = false;
  bool deviceLoadAllowed_ = true;
};

// The Pt-100 and the thermocouple transmitter's window are one class on the kind's data.
using TKV73200Form = TPtTcForm;
using TKV73800Form = TPtTcForm;

} // namespace parmix
