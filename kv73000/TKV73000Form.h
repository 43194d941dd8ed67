#pragma once
// The universal transmitter's configuration window TKV73000Form. It is thin: the rules live in
// UniversalEditor (core/kv73000), which edits the program's record DevParams and the two change
// flags. Each handler passes one user edit to the editor and shows the editor's view again;
// ShowView applies that view to the controls with their signals blocked, so only the user's own
// edits reach the handlers.
//
// The protocol entries build the protocol from the record (reports/ProtocolCommands); diagnosis,
// simulation and teach-in open their live windows (live/) on the link's session.
//
// Device loads and saves run through DeviceTransfer (the transfer window, one operation of the
// link's session at a time); a read is taken into the record only when it completed. Files go
// through the data-set functions of core/dataset, questions and messages through UserPrompts.
#include "DeviceTransfer.h"
#include "kv73000/UniversalEditor.h"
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
class QToolButton;

namespace parmix {

struct AppState;
class DeviceWindowHost;
class DiagramImageWidget;
class DeviceImageWidget;
class WiringImageWidget;
class DipImageWidget;

class TKV73000Form : public QDialog {
  Q_OBJECT

public:
  static constexpr int kClientWidth = 774;
  static constexpr int kClientHeight = 475;
  // DevTimer tags.
  static constexpr int kTagStartup = 101;
  static constexpr int kTagIdle = 100;
  static constexpr int kStartupMs = 100;

  // How SaveButtonClick was reached: "Speichern" writes to the current file; "Speichern unter ...",
  // the button and the save question always ask for a name.
  enum class SaveCommand { Save, SaveAs };

  // FormCreate.
  explicit TKV73000Form(DeviceWindowHost& host, QWidget* parent = nullptr);
  ~TKV73000Form() override;

  // ---- Handlers ---------------------------------------------------------------------------------
  void DevTimerTimer();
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
  void LoadButtonClick();
  // Whether the file was written.
  bool SaveButtonClick(SaveCommand command);
  void DeviceLoadData();
  void DeviceSaveData();
  void MenuItem2Click();
  void MenuItem7Click();     // Export als PDF
  void MenuItem8Click();     // Drucken ...
  void MenuPreviewClick();   // Druckvorschau ...
  void MenuDeviceDiagClick();
  void MenuItem13Click();    // Simulation ...
  void MenuItem11Click(int tag); // 0 Deutsch, 1 English, 2 Français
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
  // The whole record into the controls (after a device read, a file load, teach-in).
  void ShowData();
  // The editor's view into the controls.
  void ShowView();
  void UpdateTitle();

  UniversalEditor& Editor() { return editor_; }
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
  QAction* MenuItem13 = nullptr;  // Simulation ...
  QMenu* MenuItem10 = nullptr;    // Einstellungen
  QAction* MenuItem11 = nullptr;  // Deutsch
  QAction* MenuItem12 = nullptr;  // English
  QAction* MenuItem22 = nullptr;  // Français
  QAction* MenuItem18 = nullptr;  // °C
  QAction* MenuItem19 = nullptr;  // °F
  QMenu* MenuItem14 = nullptr;    // Hilfe
  QAction* MenuItem15 = nullptr;  // Hilfethemen Online
  QAction* MenuItem16 = nullptr;  // Zur Webseite
  QAction* MenuItem20 = nullptr;  // separator
  QAction* MenuItem21 = nullptr;  // Über Parmix ...

  QLabel* Label1 = nullptr;
  QLabel* DipModeLabel = nullptr; // shown while the device works on its DIP switches
  QLabel* SimulationBanner = nullptr; // shown while the device simulates
  QLabel* MessstelleLabel = nullptr;
  QLineEdit* EditMessStelle = nullptr;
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
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* GetButton = nullptr;
  QPushButton* PutButton = nullptr;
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
  QTimer DevTimer;
  int DevTimerTag = 0;

public slots:
  // Esc, the close box and "Zurück zur Geräteauswahl" ask FormCloseQuery first.
  void reject() override;

private:
  void CreateControls();
  void CreateMenu();
  void SetHelpKeywords();
  void ConnectHandlers();
  void UpdateTransferEnable();
  void ReadPendingFile();
  // The configuration protocol of the record as the window shows it.
  ProtocolContent Protocol() const;

  DeviceWindowHost& host_;
  AppState& state_;
  UniversalEditor editor_;
  DeviceTransfer transfer_;
  bool saveAllowed_ = false;
};

} // namespace parmix
