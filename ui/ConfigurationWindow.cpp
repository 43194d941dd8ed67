/*
 * A device configuration window shell shared by the device kinds: it builds the menu bar, the
 * heading, the tag field and the four big buttons, takes its texts from the kind's
 * ConfigurationTexts, and hands the record's view to a ConfigurationEditor. CreateHeading and
 * CreateButtons must have run before Open, because Open's UpdateCaptions sets their widgets. Open
 * stores the editor, starts it and arms a single-shot start-up timer that later applies the
 * language and reads a pending file. File and device transfers work on AppState's DevParams,
 * FileName and change flags through the host and the DeviceTransfer. ShowShellView's saveAllowed_
 * and deviceLoadAllowed_ gate saves and transfers.
 */
#include "ConfigurationWindow.h"


#include "FilePaths.h"

#include "AppState.h"
#include "DeviceWindowFiles.h"
#include "DeviceWindowHost.h"
#include "FormControls.h"
#include "PictureWidgets.h"
#include "Pictures.h"
#include "ProtocolCommands.h"
#include "RadioGroup.h"
#include "SimulationExit.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WriteRecording.h"

#include "dataset/DataSetName.h"
#include "i18n/Strings.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace parmix {
namespace {

// Sets the object name and returns the same widget, so a fresh widget can be named inside the
// Place(...) call that positions it.
template <class W> W* Named(W* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Only 1 means Fahrenheit; 0 and any other stored value count as Celsius.
TempUnit UnitOf(const AppState& state) { return state.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius; }

} // namespace

// Gathers the display settings an editor needs from the shared state. The decimal separator comes
// from UserDecimalSeparator, not from AppState.
DeviceEditorSettings EditorSettingsOf(const AppState& state)
{
  DeviceEditorSettings s;
  s.Language = state.Language.toStdString();
  s.Unit = UnitOf(state);
  s.DecimalSeparator = UserDecimalSeparator();
  s.FileName = state.FileName.toStdString();
  s.CompanyText = state.CompanyText.toStdString();
  return s;
}

// ---- Creation -----------------------------------------------------------------------------------

ConfigurationWindow::ConfigurationWindow(DeviceWindowHost& host, DeviceKind kind, const ConfigurationTexts& texts,
                                         const QString& objectName, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()), deviceKind_(kind), texts_(texts), transfer_(state_, this)
{
  setObjectName(objectName);
  setWindowIcon(AppIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Closing this window never ends the program by itself; quitting goes through the Ctrl+Q action
  // or the host.
  setAttribute(Qt::WA_QuitOnClose, false);
  CreateMenu();

  client_ = new QWidget(this);
  // Children are laid out by fixed coordinates inside this fixed-size area, and the layout below
  // keeps the window at that size plus the menu bar.
  client_->setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(client_);
  layout->setSizeConstraint(QLayout::SetFixedSize); // single border: not resizable
}

ConfigurationWindow::~ConfigurationWindow() = default;

void ConfigurationWindow::CreateMenu()
{
  MainMenu1 = new QMenuBar(this);
  // Captions stay empty here. UpdateCaptions fills them in the current language, in Open and again
  // on every language switch.
  MenuItem1 = MainMenu1->addMenu(QString());
  MenuItem3 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this, &ConfigurationWindow::LoadButtonClick);
  // Ctrl+S saves into the known file without asking, while Ctrl+Shift+S and the Save button always
  // ask for a name.
  MenuItem4 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { SaveButtonClick(SaveCommand::Save); });
  MenuItem5 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                                   [this] { SaveButtonClick(SaveCommand::SaveAs); });
  MenuItem1->addSeparator();
  MenuItem7 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_E), this, &ConfigurationWindow::MenuItem7Click);
  MenuItem8 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_P), this, &ConfigurationWindow::MenuItem8Click);
  MenuPreview = MenuItem1->addAction(QString(), this, &ConfigurationWindow::MenuPreviewClick);
  MenuItem1->addSeparator();
  MenuItem2 = MenuItem1->addAction(QString(), this, &ConfigurationWindow::MenuItem2Click);

  MenuGeraet = MainMenu1->addMenu(QString());
  MenuDeviceLoad = MenuGeraet->addAction(QString(), this, &ConfigurationWindow::DeviceLoadData);
  MenuDeviceSave = MenuGeraet->addAction(QString(), this, &ConfigurationWindow::DeviceSaveData);
  MenuGeraet->addSeparator();
  MenuDeviceDiag = MenuGeraet->addAction(QString(), this, [this] { MenuDeviceDiagClick(); });
  MenuItem13 = MenuGeraet->addAction(QString(), this, [this] { MenuItem13Click(); });

  MenuItem10 = MainMenu1->addMenu(QString());
  // Tags 0, 1 and 2 belong to the entries UpdateCaptions checks for "de", "en" and "fr".
  MenuItem11 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(0); });
  MenuItem12 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(1); });
  MenuItem22 = MenuItem10->addAction(QStringLiteral("Fr&an\u00e7ais"), this, [this] { MenuItem11Click(2); }); // the language's own name
  MenuItem10->addSeparator();
  MenuItem18 = MenuItem10->addAction(QStringLiteral("\u00b0&C"), this, [this] { MenuItem18Click(0); });
  MenuItem19 = MenuItem10->addAction(QStringLiteral("\u00b0&F"), this, [this] { MenuItem18Click(1); });
  // the language and the unit in use are checked, one of each
  auto* languages = new QActionGroup(this);
  for (QAction* item : {MenuItem11, MenuItem12, MenuItem22})
    languages->addAction(item)->setCheckable(true);
  languages->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional); // an unknown code checks none
  auto* units = new QActionGroup(this);
  for (QAction* item : {MenuItem18, MenuItem19})
    units->addAction(item)->setCheckable(true);
  // The unit group keeps the default exclusive policy, so exactly one unit stays checked from here
  // on.
  MenuItem18->setChecked(state_.TempUnit == 0);
  MenuItem19->setChecked(state_.TempUnit == 1);

  // Ctrl+Q quits the program from here as from the selection window: this window closes as with
  // its close box (the save and simulation questions), then the program ends.
  auto* quit = new QAction(this);
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  // WindowShortcut: Ctrl+Q acts only while this window is the active one.
  quit->setShortcutContext(Qt::WindowShortcut);
  addAction(quit);
  connect(quit, &QAction::triggered, this, [this] {
    // QDialog's close goes through reject() and reports whether the window really closed. A
    // cancelled save question or a simulation switch-off still under way keeps the program
    // running.
    if (close())
      host_.QuitAfterDeviceWindow();
  });

  MenuItem14 = MainMenu1->addMenu(QString());
  MenuItem15 = MenuItem14->addAction(QString(), this, [this] { host_.ShowHelpTopics(); });
  MenuItem16 = MenuItem14->addAction(QString(), this, [this] { host_.ShowWebSite(); });
  // Kept as a member so Open can hide it along with the two help entries.
  MenuItem20 = MenuItem14->addSeparator();
  MenuItem21 = MenuItem14->addAction(QString(), this, &ConfigurationWindow::MenuItem21Click);
}

void ConfigurationWindow::CreateHeading()
{
  QWidget* c = client_;
  Label1 = Place(Named(new QLabel(c), "Label1"), 20, 16, 410, 24);
  QFont heading(QStringLiteral("Arial"));
  heading.setPixelSize(17);
  Label1->setFont(heading);
  // Across the window below the heading: the device works on its DIP switches.
  DipModeLabel = Place(Named(ErrorLabel(c), "DipModeLabel"), 20, 42, 520, 18);
  // Both stay hidden until ShowShellView finds DIP-mode text or a simulating device.
  DipModeLabel->hide();
  SimulationBanner = Place(SimulationBannerLabel(c), 560, 40, 185, 22);
  SimulationBanner->hide();
  MessstelleLabel = Place(Named(new QLabel(c), "MessstelleLabel"), 440, 20, 136, 17);
  MessstelleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditMessStelle = Place(Named(new QLineEdit(c), "EditMessStelle"), 581, 17, 164, 23);
  // The tag field takes at most 16 characters.
  EditMessStelle->setMaxLength(16);
}

void ConfigurationWindow::CreateButtons()
{
  QWidget* c = client_;
  LoadButton = Place(Named(new QPushButton(c), "LoadButton"), 20, 391, 194, 30);
  SaveButton = Place(Named(new QPushButton(c), "SaveButton"), 20, 426, 194, 30);
  GetButton = Place(Named(new QPushButton(c), "GetButton"), 228, 391, 194, 30);
  PutButton = Place(Named(new QPushButton(c), "PutButton"), 228, 426, 194, 30);
  connect(LoadButton, &QPushButton::clicked, this, &ConfigurationWindow::LoadButtonClick);
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(SaveCommand::SaveAs); });
  // GetButton and the device menu's load entry both read from the device. UpdateTransferEnable
  // gates only the menu entry by deviceLoadAllowed_.
  connect(GetButton, &QPushButton::clicked, this, &ConfigurationWindow::DeviceLoadData);
  connect(PutButton, &QPushButton::clicked, this, &ConfigurationWindow::DeviceSaveData);
}

void ConfigurationWindow::Open(ConfigurationEditor& editor)
{
  editor_ = &editor;
  NoDefaultButtons(this);
  // Device transfers wait while the link runs another operation, and follow the window's own.
  connect(&state_.Link, &ModbusLink::busyChanged, this, &ConfigurationWindow::UpdateTransferEnable);
  connect(&transfer_, &DeviceTransfer::stateChanged, this, &ConfigurationWindow::UpdateTransferEnable);
  // FormCreate: the kind's defaults, the first sensor, flags cleared. The step code is the
  // session's: a window never resets it, so an identification still running is left to finish.
  editor_->Start();
  // Help topics, website and their separator are hidden in this window; the About entry stays.
  MenuItem15->setVisible(false);
  MenuItem16->setVisible(false);
  MenuItem20->setVisible(false);
  UpdateCaptions();
  ShowView();
  // The tag lets DevTimerTimer do its start-up step once. A later timeout with any other tag does
  // nothing.
  DevTimerTag = kTagStartup;
  DevTimer.setSingleShot(true);
  DevTimer.setInterval(kStartupMs);
  connect(&DevTimer, &QTimer::timeout, this, &ConfigurationWindow::DevTimerTimer);
  DevTimer.start();
}

// Valid only after Open has set editor_.
RecordDocument& ConfigurationWindow::Document() { return editor_->Document(); }

// ---- Start-up and transfers ---------------------------------------------------------------------

void ConfigurationWindow::DevTimerTimer()
{
  if (DevTimerTag != kTagStartup)
    return;
  DevTimer.stop();
  DevTimerTag = kTagIdle;
  ApplyLanguage();
  // The document first takes the shared file name, so a pending file read afterwards replaces it
  // with its own path.
  Document().SetFileName(state_.FileName.toStdString());
  ReadPendingFile();
  UpdateTitle();
}

// The selection window opened a data set of this kind: the window reads it itself.
void ConfigurationWindow::ReadPendingFile()
{
  if (!state_.LoadPending)
    return;
  // The flag is cleared before the read, so a failed read is not tried again at the next start-up.
  state_.LoadPending = false;
  // The path is the FileName of the host's data-set dialog, not state_.FileName.
  ReadDataSetFile(host_.SaveDataSetDialog().FileName);
  ShowView();
}

void ConfigurationWindow::DeviceLoadData()
{
  // Unsaved changes are asked about first; Cancel or a blocked save stops the read before any
  // transfer.
  if (!AskSave())
    return;
  transfer_.Read(deviceKind_, QTr(texts_.rsgertedatenlesen), [this](const TransferReport& report) {
    // A failed read, or a device of another kind refused in the transfer window, leaves the record
    // and the window as they were.
    if (!report.Succeeded())
      return;
    // On success the shared record and deviceRecord_ both take what was read, and the protocol
    // origin switches to the device.
    state_.DevParams = report.Params;
    deviceRecord_ = report.Params;
    origin_ = OriginOfDeviceRead(report.Params);
    Document().DeviceRead();
    ShowView();
  });
}

void ConfigurationWindow::DeviceSaveData()
{
  if (!saveAllowed_)
    return;
  // A device on its DIP switches takes only the tag; the user is told once the transfer goes on.
  auto onDipMode = [self = QPointer<ConfigurationWindow>(this)] {
    QMetaObject::invokeMethod(self, [self] {
      if (self)
        ShowMessage(self, QTr(self->texts_.rsdiedipschalt));
    }, Qt::QueuedConnection);
  };
  transfer_.Write(deviceKind_, state_.DevParams, QTr(texts_.rseinstellungenindasge), onDipMode,
                  [self = QPointer<ConfigurationWindow>(this), sent = state_.DevParams](const TransferReport& report) {
                    if (self)
                      self->RecordWrite(report, sent);
                  });
}

void ConfigurationWindow::RecordWrite(const TransferReport& report, const TDeviceParams& sent)
{
  // The device record as it was before this write, handed to the recorder next to the new report.
  const std::optional<TDeviceParams> before = deviceRecord_;
  // Only a write that was read back replaces deviceRecord_; an unverified write leaves the last
  // known device record.
  if (report.Verified)
    deviceRecord_ = report.Params;
  const std::optional<RecordedWrite> recorded = RecordDeviceWrite(state_, deviceKind_, report, sent, before);
  // When RecordDeviceWrite gives nothing, origin_ stays and no message is shown.
  if (!recorded)
    return;
  const RecordResult& stored = recorded->Stored;
  // The protocol of a configuration written and read back names its entry.
  if (report.Succeeded() && report.Verified && stored.Stored) {
    origin_ = OriginOfDeviceRead(report.Params);
    origin_.RecordEntry = stored.Id;
  }
  if (!stored.Message.empty()) // the write stands; the entry waits in the queue or is lost to a broken database
    QMetaObject::invokeMethod(
        this, [self = QPointer<ConfigurationWindow>(this), message = QString::fromStdString(stored.Message)] {
          if (self)
            ShowMessage(self, message);
        },
        Qt::QueuedConnection);
}

// A span error blocks the save controls (and, where the kind says so, the device menu's load).
void ConfigurationWindow::UpdateTransferEnable()
{
  // Idle needs both a free session and no running transfer of this window. Reading also needs
  // deviceLoadAllowed_ on the menu, and writing needs saveAllowed_.
  const bool idle = !state_.Session.Busy() && !transfer_.Running();
  GetButton->setEnabled(idle);
  MenuDeviceLoad->setEnabled(idle && deviceLoadAllowed_);
  PutButton->setEnabled(idle && saveAllowed_);
  MenuDeviceSave->setEnabled(idle && saveAllowed_);
}

// ---- Files --------------------------------------------------------------------------------------

bool ConfigurationWindow::ReadDataSetFile(const QString& path)
{
  // On failure, which the helper shows, FileName, origin_ and the document stay as they were.
  if (!ReadDataSetShowingFailure(this, path, deviceKind_, state_.DevParams))
    return false;
  state_.FileName = path;
  origin_ = OriginOfFile(PathFromQString(path)); // the protocol names the file's device, not the last one read
  Document().FileRead(path.toStdString());
  return true;
}

void ConfigurationWindow::LoadButtonClick()
{
  // Both questions must let the load go on. A Yes to the transmit question starts a device write
  // and still continues to the file dialog.
  if (!AskSave() || !AskTransmit())
    return;
  const QString chosen = AskOpenFileName(this, OpenRequestFor(host_, state_.FileName));
  // An empty choice means the dialog was cancelled.
  if (chosen.isEmpty())
    return;
  ReadDataSetFile(chosen);
  RememberOpenedFile(host_, chosen);
  UpdateTitle();
  ShowView();
}

bool ConfigurationWindow::SaveButtonClick(SaveCommand command)
{
  if (!saveAllowed_)
    return false; // a span error blocks every save
  // A name is asked for on Save As, or when there is no file yet. In the latter case the proposal
  // is built from the tag and the device kind.
  if (state_.FileName.isEmpty() || command == SaveCommand::SaveAs) {
    FileDialogRequest request = host_.SaveDataSetDialog();
    if (state_.FileName.isEmpty())
      request.FileName = Q(ProposedDataSetName(state_.DevParams.MessStelle.text(), deviceKind_));
    const QString chosen = AskSaveFileName(this, request);
    if (chosen.isEmpty())
      return false;
    // Only the name part is kept in the host's dialog request, as the default for the next dialog.
    host_.SaveDataSetDialog().FileName = QFileInfo(chosen).fileName();
    state_.FileName = chosen;
    Document().SaveNameChosen(chosen.toStdString());
    UpdateTitle();
  }
  // A failed write returns false, so AskSave, and with it closing, keeps the window open.
  if (!WriteDataSetShowingFailure(this, state_.FileName, deviceKind_, state_.DevParams))
    return false;
  Document().FileWritten();
  RememberSavedFile(host_, state_.FileName);
  UpdateTitle();
  return true;
}

// ---- Questions and closing ----------------------------------------------------------------------

bool ConfigurationWindow::AskSave()
{
  // An unchanged record needs no question and lets the caller go on.
  if (!state_.DataChanged)
    return true;
  const int answer = AskQuestion(this, QTr(texts_.rsmoechtensieihredaten), QStringLiteral("IDB_SAVE_BIG"));
  if (answer == kAnswerYes) {
    // "Ja" means the data must not be lost: a save that is blocked or does not happen keeps the
    // window (and the data) where they are.
    if (!saveAllowed_) {
      ShowMessage(this, SaveBlockedText());
      return false;
    }
    return SaveButtonClick(SaveCommand::SaveAs);
  }
  // No returns true and the changes are dropped; Cancel returns false.
  return answer != kAnswerCancel;
}

bool ConfigurationWindow::AskTransmit()
{
  if (!state_.DeviceChanged)
    return true;
  const int answer = AskQuestion(this, QTr(texts_.rsmoechtensiediedatenz), QStringLiteral("IDB_SAVEDEV_BIG"));
  // Yes starts the device write. The answer alone decides the result, and the write's outcome does
  // not.
  if (answer == kAnswerYes)
    DeviceSaveData();
  return answer != kAnswerCancel;
}

// Closing asks only the save question, never the transmit one.
bool ConfigurationWindow::FormCloseQuery() { return AskSave(); }

void ConfigurationWindow::reject()
{
  // Esc and the close box both reach reject(); a refused save question keeps the window.
  if (!FormCloseQuery())
    return;
  // A device left simulating is offered its switch-off first; the window closes once it is done.
  QPointer<ConfigurationWindow> window(this);
  // Leave closes at once. Ending closes later through the callback once the switch-off is done,
  // and the QPointer guards against a window already destroyed. Stay keeps the window open.
  switch (OfferToEndSimulation(state_, this, [window] {
    if (window)
      window->QDialog::reject();
  })) {
  case SimulationExit::Leave:
    // QDialog::reject, not this one, so the save question is not asked again.
    QDialog::reject();
    break;
  case SimulationExit::Ending:
  case SimulationExit::Stay:
    ShowView();
    break;
  }
}

// "Zurück" goes through close(), and so through reject() and its questions.
void ConfigurationWindow::MenuItem2Click() { close(); }

// ---- Protocol -----------------------------------------------------------------------------------

ProtocolContent ConfigurationWindow::Protocol() const
{
  // Built fresh each time from the shared record, the editor's settings, the change flag, the
  // contacts and origin_, so every export, print or preview shows the current state.
  return BuildProtocolContent(state_.DevParams, deviceKind_,
                              ProtocolSettingsOf(editor_->Settings(), state_.DataChanged, state_.CompanyContacts, origin_));
}

void ConfigurationWindow::MenuItem7Click() { ExportProtocolPdf(this, host_.SavePdfDialog(), Protocol(), state_.DevParams.MessStelle.text(), deviceKind_); }
void ConfigurationWindow::MenuItem8Click() { PrintProtocolWithDialog(this, Protocol()); }
void ConfigurationWindow::MenuPreviewClick() { PreviewProtocol(this, Protocol()); }

// ---- Settings and help --------------------------------------------------------------------------

void ConfigurationWindow::MenuItem11Click(int tag)
{
  // The host switches the language for the program; ApplyLanguage then reads state_.Language into
  // this window.
  host_.SwitchLanguage(tag);
  ApplyLanguage();
}

// The record stays in °C; limits and values follow the unit shown.
void ConfigurationWindow::MenuItem18Click(int unit)
{
  // Any value other than 1 is stored as 0, Celsius.
  state_.TempUnit = unit == 1 ? 1 : 0;
  MenuItem18->setChecked(state_.TempUnit == 0);
  MenuItem19->setChecked(state_.TempUnit == 1);
  editor_->SetTempUnit(UnitOf(state_));
  ShowView();
}

void ConfigurationWindow::MenuItem21Click() { host_.ShowAbout(); }

// ---- Showing ------------------------------------------------------------------------------------

void ConfigurationWindow::ApplyLanguage()
{
  // The editor takes the language first, so the captions and the view that follow show the new
  // texts.
  editor_->SetLanguage(state_.Language.toStdString());
  UpdateCaptions();
  ShowView();
}

void ConfigurationWindow::UpdateCaptions()
{
  const ConfigurationTexts& t = texts_;
  MessstelleLabel->setText(QTr(t.rsmessstellennummer));
  MenuItem1->setTitle(QTr(t.rsdatei));
  MenuItem3->setText(QTr(t.rsoeffnen));
  MenuItem4->setText(QTr(t.rsspeichern));
  MenuItem5->setText(QTr(t.rsspeichernunter));
  MenuItem7->setText(QTr(t.rsexportalspdf));
  MenuItem8->setText(QTr(t.rsdrucken));
  MenuPreview->setText(QTr(rs::protocol::rsdruckvorschau));
  MenuItem2->setText(QTr(t.rszurueck));
  MenuGeraet->setTitle(QTr(t.rsgeraet));
  MenuDeviceLoad->setText(QTr(t.rsausdemgeraetladen));
  MenuDeviceSave->setText(QTr(t.rsimgeraetspeichern));
  MenuDeviceDiag->setText(QTr(t.rsdiagnose));
  MenuItem13->setText(QTr(t.rssimulation));
  MenuItem10->setTitle(QTr(t.rseinstellungen));
  MenuItem11->setText(QTr(t.rsdeutsch));
  MenuItem12->setText(QTr(t.rsenglish));
  // The checks follow state_.Language. An unknown code leaves all three unchecked, which the
  // ExclusiveOptional group allows.
  MenuItem11->setChecked(state_.Language == QLatin1String("de"));
  MenuItem12->setChecked(state_.Language == QLatin1String("en"));
  MenuItem22->setChecked(state_.Language == QLatin1String("fr"));
  MenuItem14->setTitle(QTr(t.rshilfe));
  MenuItem15->setText(QTr(t.rshilfethemen));
  MenuItem16->setText(QTr(t.rszurwebsite));
  MenuItem21->setText(QTr(t.rsueberparmix) + QStringLiteral(" Parmix ..."));
  SetButtonText(LoadButton, QTr(t.rsdateioeffnen));
  SetButtonText(SaveButton, QTr(t.rsdatensatzspeichern));
  SetButtonText(GetButton, QTr(t.rsausdemgeraetladen));
  SetButtonText(PutButton, QTr(t.rsimgeraetspeichern));
  // The kind-specific controls get their captions last.
  UpdateControlCaptions();
}

void ConfigurationWindow::ShowData()
{
  editor_->ShowData();
  ShowView();
}

void ConfigurationWindow::OrderTabs(std::initializer_list<QWidget*> controls)
{
  // The chain starts at the tag field, then the given controls, with a RadioGroup expanded into
  // its direct radio buttons, then the four buttons.
  QList<QWidget*> chain{EditMessStelle};
  for (QWidget* control : controls) {
    if (auto* group = qobject_cast<RadioGroup*>(control)) {
      for (QRadioButton* item : group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        chain << item;
    } else
      chain << control;
  }
  chain << LoadButton << SaveButton << GetButton << PutButton;
  // Pairs each widget with the next: for A, B, C the calls are (A, B) and (B, C).
  for (qsizetype i = 1; i < chain.size(); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

void ConfigurationWindow::ShowShellView(const ShellView& view)
{
  ShowTitle(view.Title);
  Label1->setText(Q(view.Heading));
  DipModeLabel->setText(Q(view.DipModeText));
  DipModeLabel->setVisible(!view.DipModeText.empty());
  SimulationBanner->setText(SimulationBannerText(state_));
  SimulationBanner->setVisible(state_.DeviceSimulating);
  ApplyText(EditMessStelle, view.Tag);

  // UpdateTransferEnable at the end and the save paths read these flags.
  saveAllowed_ = view.SaveAllowed;
  deviceLoadAllowed_ = view.DeviceLoadAllowed;
  SaveButton->setEnabled(view.SaveAllowed);
  MenuItem4->setEnabled(view.SaveAllowed);
  MenuItem5->setEnabled(view.SaveAllowed);
  UpdateTransferEnable();
}

void ConfigurationWindow::ShowTerminalHint(DeviceImageWidget& image, int x, int y, const QString& hint)
{
  image.SetOverlayVisible(true);
  image.setToolTip(hint);
  // An empty hint hides any tooltip showing, while the overlay is still switched on.
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(image.mapToGlobal(QPoint(x, y)), hint, &image);
}

void ConfigurationWindow::HideTerminalHint(DeviceImageWidget& image)
{
  image.setToolTip(QString());
  QToolTip::hideText();
  image.SetOverlayVisible(false);
}

void ConfigurationWindow::UpdateTitle() { ShowTitle(Document().Title()); }

void ConfigurationWindow::ShowTitle(const std::string& text)
{
  // A changed record is marked the desktop's way ("[*]" and the modified flag), shown as " *".
  const bool changed = Document().DataChanged();
  QString title = Q(text);
  // A trailing " *" in the text is dropped for the "[*]" marker, which Qt shows only while the
  // window is modified. "Data *" with changes becomes "Data [*]", shown as "Data *". Without
  // changes it becomes "Data[*]", shown as "Data".
  if (title.endsWith(QLatin1String(" *")))
    title.chop(2);
  setWindowTitle(title + (changed ? QStringLiteral(" [*]") : QStringLiteral("[*]")));
  setWindowModified(changed);
}

} // namespace parmix
