#pragma once
// The selection window TCoreForm: the program's main window. It lists the three device
// kinds, opens one device window at a time (modal, the selection window hidden meanwhile), opens
// data-set files by the kind stored in them, keeps the recent-file list, switches the language,
// opens the communication settings and the About window, and identifies the attached device
// (DetectDevice, AutoSelectDevice).
//
// It is the device windows' host. The controls keep their documented names and are public, as the
// tests read them (CoreForm.SaveDialog1, CoreForm.ListView1 ...).
#include "AppState.h"
#include "DeviceKind.h"
#include "DeviceWindowHost.h"
#include "UserPrompts.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStatusBar;

namespace parmix {

class TTrafficLogForm;

// The tag of a language's menu item (0 "de", 1 "en", 2 "fr"), as MSpracheClick takes it.
int LanguageTag(const QString& code);

// The device window a kind opens; the program's own windows unless a test puts others in place.
using DeviceWindowFactory = std::function<std::unique_ptr<QDialog>(DeviceKind kind, DeviceWindowHost& host)>;

class TCoreForm : public QMainWindow, public DeviceWindowHost {
  Q_OBJECT

public:
  static constexpr int kRecentFiles = 4;
  static constexpr int kStatusPanel1Width = 50;
  static constexpr int kStartupTasksMs = 800;
  // Timer1 tag.
  static constexpr int kTagStartup = 4;

  // FormCreate: reads the settings, translates itself, fills the list and starts the start-up timer.
  explicit TCoreForm(AppState& state, QWidget* parent = nullptr);
  ~TCoreForm() override;

  // DeviceWindowHost.
  AppState& state() override { return state_; }
  FileDialogRequest& OpenDataSetDialog() override { return OpenDialog1; }
  FileDialogRequest& SaveDataSetDialog() override { return SaveDialog1; }
  FileDialogRequest& SavePdfDialog() override { return SavePDFDialog; }
  void RememberRecentFile() override { UpdateRecentFiles(); }
  void SwitchLanguage(int tag) override { MSpracheClick(tag); }
  void ShowAbout() override { MHilfeAboutClick(); }
  void ShowHelpTopics() override { MHilfeThemenClick(); }
  void ShowWebSite() override { MZurWebsiteClick(); }
  void QuitAfterDeviceWindow() override { quitAfterDeviceWindow_ = true; }

  void SetDeviceWindowFactory(DeviceWindowFactory factory);

  // Starts the identity read on the chosen port; when it ends (the device answered the whole
  // sequence within 3000 ms, or not) ComConfirmed is kept and stored when it changes, and done is
  // told. Without a port it fails at once. False, with nothing started and done not told, while
  // the link runs another operation.
  bool DetectDevice(std::function<void(bool answered)> done = {});
  // Identifies the device, then selects the list item of its kind (not opening it), closes the port
  // and tells done whether a kind matched. Refused like DetectDevice while the link is busy.
  bool AutoSelectDevice(std::function<void(bool matched)> done = {});

  // A data set to open once the start-up tasks have run (the About window, if shown, first): it is
  // routed to the window of its kind like a recent-file entry, and the automatic selection of the
  // attached device's kind is left out.
  void OpenFileAtStart(const QString& path);

  // SettingsOutdated: the key held no "Version" or another one than "3.4.0" at start.
  bool SettingsOutdated() const { return settingsOutdated_; }

  // Handlers.
  void ButtonStartClick();
  void ButtonAutoStartClick();
  void ButtonCloseClick();
  void MBeendenClick();
  void ListView1SelectItem();
  void ListView1DblClick();
  void Device1Click();
  void Device2Click();
  void Device3Click();
  void MDateiOpenClick();
  void N1DateiAltClick(int entry); // entry 0-3
  void MSpracheClick(int tag);     // 0 Deutsch, 1 English, 2 Français
  void MEinstellungenKommunikationClick();
  void MEinstellungenDatenverkehrClick(); // the traffic log, made when first opened, kept until the end
  void MHilfeAboutClick();
  void MHilfeThemenClick();
  void MHilfeClick(); // the selection window's help page, as F1 shows it
  void MZurWebsiteClick();
  void MUpdatesSuchenClick();
  void Timer1Timer();

  // Algorithms.
  void OpenDataFile();
  void UpdateRecentFiles();
  // Drive part + "\ ... \" + file name. On Windows the drive part is the drive letter with its
  // colon or the \\server\share prefix of a network path; a Unix path has no drive, so its first
  // path element stands in for it: /home/anna/data/tank1.dat gives "/home/ ... /tank1.dat" (the
  // separators are the platform's own).
  static QString RecentFileCaption(const QString& path);
  // The menu text of recent-file entry number (1-9 carry their digit as mnemonic): the file's name,
  // then its folder, shortened in the middle when long ("&1 tank1.dat  (/home/anna/anlage)").
  static QString RecentFileMenuText(int number, const QString& path);
  void UpdatePortStatus();
  void ApplyMainCaptions();
  void TranslateMain(const QString& language);
  void SetMainTitle();
  void FormResize();
  bool WindowOnScreen() const;
  void LoadMainSettings();
  void SaveMainSettings();

  // Controls.
  QListWidget* ListView1 = nullptr;
  QPushButton* ButtonStart = nullptr;
  QPushButton* ButtonAutoStart = nullptr;
  QPushButton* ButtonClose = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 2> StatusBar1Panels{}; // panel 0: the kind's description; panel 1: the port
  QTimer Timer1;
  int Timer1Tag = 0;
  // The dialogs' settings: SaveDialog1's file name and folder carry the chosen file and the load
  // folder to the device windows; SavePDFDialog serves the PDF export.
  FileDialogRequest OpenDialog1;
  FileDialogRequest SaveDialog1;
  FileDialogRequest SavePDFDialog;

  // Menu CoreMenu.
  QMenu* MenuItem1 = nullptr; // Datei
  QAction* MenuItem9 = nullptr; // Oeffnen
  QAction* MenuItem8 = nullptr;
  QAction* MenuItem3 = nullptr; // Beenden
  QAction* Ntrenn = nullptr;
  std::array<QAction*, kRecentFiles> NDateiAlt{}; // N1DateiAlt ... N4DateiAlt
  QMenu* MenuItem2 = nullptr; // Einstellungen
  QAction* MenuItem21 = nullptr; // Deutsch
  QAction* MenuItem22 = nullptr; // English
  QAction* MenuItem5 = nullptr;  // Français
  QAction* MenuItem20 = nullptr;
  QAction* MenuItem12 = nullptr; // Kommunikation
  QAction* MDatenverkehr = nullptr;
  TTrafficLogForm* TrafficLogForm = nullptr; // nullptr until first opened
  QMenu* MenuItem4 = nullptr; // Hilfe
  QAction* MHilfeThemen = nullptr;
  QAction* MZurWebsite = nullptr;
  QAction* MenuItem18 = nullptr;
  QAction* MenuItem19 = nullptr; // Nach Updates suchen
  QAction* MenuItem6 = nullptr;
  QAction* MHilfe = nullptr;    // Hilfe anzeigen (F1)
  QAction* MenuItem7 = nullptr; // Ueber Parmix ...

  // The recent-file entries 1-4 (full paths, most recent first).
  std::array<QString, kRecentFiles> RecentFiles;

signals:
  // The window was closed (settings saved, port closed): the program ends.
  void closed();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // Selects the list item of the kind just identified; whether one matched.
  bool SelectDetectedKind();
  void CreateControls();
  void CreateMenu();
  void CheckCurrentLanguage();
  void FillDeviceList();
  void SetComConfirmed(bool confirmed);
  bool ComDialogChecked() const;
  void OpenDeviceWindow(DeviceKind kind);

  AppState& state_;
  DeviceWindowFactory deviceWindows_;
  bool settingsOutdated_ = true;
  QString fileAtStart_;
  bool quitAfterDeviceWindow_ = false; // Ctrl+Q in a device window
};

} // namespace parmix
