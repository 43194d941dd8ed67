#pragma once
// The shell of a device's configuration window, the same for every kind: the menus, the start-up
// tick and the data set the selection window left pending, Open, Save and Save as, the two
// questions, loading from and saving into the device (DeviceTransfer), the protocol entries, the
// language and unit switches, and closing with the offer to end a simulation. A kind's window
// (TKV73000Form, TPtTcForm) derives from it: it creates its own controls into Client() (the shell
// makes the heading and the four big buttons where every kind has them), brings its editor, and
// applies the editor's view in ShowView. The record's life (file, flags, title) is the editor's
// RecordDocument; the shell only tells it what happened.
//
// The live windows (diagnosis, simulation) stand above this floor, so their two menu entries are
// the kind's window's handlers.
#include "reports/ConfigurationOrigin.h"
#include "ConfigurationTexts.h"
#include "DeviceTransfer.h"
#include "ProtocolContent.h"
#include "document/ConfigurationEditor.h"

#include <QDialog>
#include <QTimer>

#include <initializer_list>
#include <string>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;

namespace parmix {

struct AppState;
class DeviceImageWidget;
class DeviceWindowHost;

// What a kind's editor takes from the program's state: language, unit, the user's decimal
// separator, the current file and the company.
DeviceEditorSettings EditorSettingsOf(const AppState& state);

class ConfigurationWindow : public QDialog {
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

  ~ConfigurationWindow() override;

  // ---- Handlers ---------------------------------------------------------------------------------
  void DevTimerTimer();
  void LoadButtonClick();
  // Whether the file was written.
  bool SaveButtonClick(SaveCommand command);
  void DeviceLoadData();
  void DeviceSaveData();
  // Keeps a write that reached the device in the commissioning record.
  void RecordWrite(const TransferReport& report, const TDeviceParams& sent);
  void MenuItem2Click();
  void MenuItem7Click();    // Export als PDF
  void MenuItem8Click();    // Drucken ...
  void MenuPreviewClick();  // Druckvorschau ...
  virtual void MenuDeviceDiagClick() = 0;
  virtual void MenuItem13Click() = 0; // Simulation ...
  void MenuItem11Click(int tag);  // 0 Deutsch, 1 English, 2 Français
  void MenuItem18Click(int unit); // 0 °C, 1 °F
  void MenuItem21Click();

  // ---- Window operations ------------------------------------------------------------------------
  // The two questions; false only for "Abbrechen".
  bool AskSave();
  bool AskTransmit();
  // FormCloseQuery: whether the window may close.
  bool FormCloseQuery();
  // Reads a data-set file into the record; a rejected file changes nothing but LoadStatus.
  bool ReadDataSetFile(const QString& path);
  void ApplyLanguage();
  // The shell's captions, then the kind's own (UpdateControlCaptions).
  void UpdateCaptions();
  // The whole record into the controls (after a device read, a file load, teach-in).
  void ShowData();
  // The editor's view into the controls.
  virtual void ShowView() = 0;
  void UpdateTitle();
  // The record's title with the desktop's modified mark ("[*]", shown as " *" while changed).
  void ShowTitle(const std::string& title);

  DeviceTransfer& Transfer() { return transfer_; }

  // ---- Controls of every configuration window ---------------------------------------------------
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
  QAction* MenuItem16 = nullptr;  // Zur Website
  QAction* MenuItem20 = nullptr;  // separator
  QAction* MenuItem21 = nullptr;  // Über Parmix ...

  QLabel* Label1 = nullptr;           // the heading: device description and model name
  QLabel* DipModeLabel = nullptr;     // shown while the device works on its DIP switches
  QLabel* SimulationBanner = nullptr; // shown while the device simulates
  QLabel* MessstelleLabel = nullptr;
  QLineEdit* EditMessStelle = nullptr;
  QPushButton* LoadButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* GetButton = nullptr;
  QPushButton* PutButton = nullptr;
  QTimer DevTimer;
  int DevTimerTag = 0;

public slots:
  // Esc, the close box and "Zurück zur Geräteauswahl" ask FormCloseQuery first.
  void reject() override;

protected:
  // What ShowView gives the shell from the editor's view.
  struct ShellView {
    const std::string& Title;
    const std::string& Heading;
    const std::string& DipModeText; // empty in PC mode
    const std::string& Tag;
    bool SaveAllowed;       // SaveButton, PutButton, MenuItem4, MenuItem5, MenuDeviceSave
    bool DeviceLoadAllowed; // MenuDeviceLoad
  };

  // The window named objectName with its menu bar and an empty client area of the design size.
  ConfigurationWindow(DeviceWindowHost& host, DeviceKind kind, const ConfigurationTexts& texts,
                      const QString& objectName, QWidget* parent);

  // Into the client area, where every kind has them: the heading, the DIP-mode line, the
  // simulation banner and the tag with its label (CreateHeading); the four big buttons at the foot,
  // connected to the shell's handlers (CreateButtons). The kind's window calls them among its own
  // controls, so that the focus moves through the window as it reads.
  QWidget* Client() const { return client_; }
  void CreateHeading();
  void CreateButtons();
  // After the kind's controls (FormCreate): the transfer marks cleared, the editor started, the
  // captions and the view shown, the start-up tick armed.
  void Open(ConfigurationEditor& editor);

  // The shell's part of ShowView.
  void ShowShellView(const ShellView& view);
  // Tab runs from the tag through the kind's controls in the order given (a radio group: its
  // items), then through the four buttons. Called again when a radio group rebuilt its items.
  void OrderTabs(std::initializer_list<QWidget*> controls);
  // Image1MouseMove and Image1MouseLeave: the terminal numbers over the device picture, and the
  // hint of the terminal under the mouse at (x, y) as its tooltip.
  static void ShowTerminalHint(DeviceImageWidget& image, int x, int y, const QString& hint);
  static void HideTerminalHint(DeviceImageWidget& image);
  // The kind's own captions, after a language switch.
  virtual void UpdateControlCaptions() = 0;
  // The span error that blocks saving, told when "Ja" would have to save.
  virtual QString SaveBlockedText() const = 0;
  // The configuration protocol of the record as the window shows it.
  ProtocolContent Protocol() const;

  DeviceWindowHost& host_;
  AppState& state_;
  const DeviceKind deviceKind_;

private:
  void CreateMenu();
  void UpdateTransferEnable();
  void ReadPendingFile();
  RecordDocument& Document();

  ConfigurationTexts texts_;
  QWidget* client_ = nullptr;
  ConfigurationEditor* editor_ = nullptr;
  ConfigurationOrigin origin_; // where the record came from: the protocol's serial number and firmware
  // The device's configuration as last read from it (a load or a write's read-back): the record's
  // "before" of the next write into that device.
  std::optional<TDeviceParams> deviceRecord_;
  DeviceTransfer transfer_;
  bool saveAllowed_ = false;
  bool deviceLoadAllowed_ = true;
};

} // namespace parmix
