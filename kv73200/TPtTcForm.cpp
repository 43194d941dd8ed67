#include "TPtTcForm.h"

#include "AppState.h"
#include "DeviceWindowHost.h"
#include "FilePaths.h"
#include "DeviceWindowFiles.h"
#include "FormControls.h"
#include "HelpSystem.h"
#include "Pictures.h"
#include "PictureWidgets.h"
#include "RadioGroup.h"
#include "TFormDiag.h"
#include "SimulationExit.h"
#include "TSimulationForm.h"
#include "TextFormat.h"
#include "UserPrompts.h"

#include "dataset/DataSetFile.h"
#include "dataset/DataSetName.h"
#include "dataset/DataSetStatus.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "ptc/PtTcCaptions.h"
#include "ProtocolCommands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace parmix {
namespace {

DeviceEditorSettings SettingsOf(const AppState& state)
{
  DeviceEditorSettings s;
  s.Language = state.Language.toStdString();
  s.Unit = state.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius;
  s.DecimalSeparator = UserDecimalSeparator();
  s.FileName = state.FileName.toStdString();
  s.CompanyText = state.CompanyText.toStdString();
  return s;
}

template <class W> W* Named(W* widget, const char* name)
{
  widget->setObjectName(QLatin1String(name));
  return widget;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

TPtTcForm::TPtTcForm(DeviceWindowHost& host, const PtTcKind& kind, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()), kind_(kind),
      editor_(kind, state_.DevParams, state_.DataChanged, state_.DeviceChanged, SettingsOf(state_)), transfer_(state_, this)
{
  // "TKV73200Form" -> "KV73200Form", as the window instance is named.
  setObjectName(Q(kind.ClassName.substr(1)));
  setWindowIcon(AppIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  CreateMenu();
  CreateControls();
  NoDefaultButtons(this);
  ConnectHandlers();
  SetHelpKeywords();

  // FormCreate: the kind's defaults, the first sensor, flags cleared.
  state_.Link.ModbusStep = 0;
  state_.DeviceTransfer = 0;
  editor_.Start();
  MenuItem15->setVisible(false);
  MenuItem16->setVisible(false);
  MenuItem20->setVisible(false);
  Label1->setText(Q(kind.DesignHeading));
  UpdateCaptions();
  ShowView();
  DevTimerTag = kTagStartup;
  DevTimer.setSingleShot(true);
  DevTimer.setInterval(kStartupMs);
  connect(&DevTimer, &QTimer::timeout, this, &TPtTcForm::DevTimerTimer);
  DevTimer.start();
}

TPtTcForm::~TPtTcForm() = default;

void TPtTcForm::CreateMenu()
{
  MainMenu1 = new QMenuBar(this);
  MenuItem1 = MainMenu1->addMenu(QString());
  MenuItem3 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this, &TPtTcForm::LoadButtonClick);
  MenuItem4 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { SaveButtonClick(SaveCommand::Save); });
  MenuItem5 = MenuItem1->addAction(QString(), this, [this] { SaveButtonClick(SaveCommand::SaveAs); });
  MenuItem1->addSeparator();
  MenuItem7 = MenuItem1->addAction(QString(), this, &TPtTcForm::MenuItem7Click);
  MenuItem8 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_P), this, &TPtTcForm::MenuItem8Click);
  MenuPreview = MenuItem1->addAction(QString(), this, &TPtTcForm::MenuPreviewClick);
  MenuItem1->addSeparator();
  MenuItem2 = MenuItem1->addAction(QString(), this, &TPtTcForm::MenuItem2Click);

  MenuGeraet = MainMenu1->addMenu(QString());
  MenuDeviceLoad = MenuGeraet->addAction(QString(), this, &TPtTcForm::DeviceLoadData);
  MenuDeviceSave = MenuGeraet->addAction(QString(), this, &TPtTcForm::DeviceSaveData);
  MenuGeraet->addSeparator();
  MenuDeviceDiag = MenuGeraet->addAction(QString(), this, &TPtTcForm::MenuDeviceDiagClick);
  MenuItem13 = MenuGeraet->addAction(QString(), this, &TPtTcForm::MenuItem13Click);

  MenuItem10 = MainMenu1->addMenu(QString());
  MenuItem11 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(0); });
  MenuItem12 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(1); });
  MenuItem22 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(2); });
  MenuItem10->addSeparator();
  MenuItem18 = MenuItem10->addAction(QStringLiteral("\u00b0C"), this, [this] { MenuItem18Click(0); });
  MenuItem19 = MenuItem10->addAction(QStringLiteral("\u00b0F"), this, [this] { MenuItem18Click(1); });
  MenuItem18->setCheckable(true);
  MenuItem19->setCheckable(true);
  MenuItem18->setChecked(state_.TempUnit == 0);
  MenuItem19->setChecked(state_.TempUnit == 1);

  MenuItem14 = MainMenu1->addMenu(QString());
  MenuItem15 = MenuItem14->addAction(QString(), this, [this] { host_.ShowHelpTopics(); });
  MenuItem16 = MenuItem14->addAction(QString(), this, [this] { host_.ShowWebSite(); });
  MenuItem20 = MenuItem14->addSeparator();
  MenuItem21 = MenuItem14->addAction(QString(), this, &TPtTcForm::MenuItem21Click);
}

void TPtTcForm::CreateControls()
{
  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(client);
  layout->setSizeConstraint(QLayout::SetFixedSize); // single border: not resizable

  QWidget* c = client;
  Label1 = Place(Named(new QLabel(c), "Label1"), 20, 16, 410, 24);
  QFont heading(QStringLiteral("Arial"));
  heading.setPixelSize(17);
  Label1->setFont(heading);
  // Across the window below the heading: the device works on its DIP switches.
  DipModeLabel = Place(Named(ErrorLabel(c), "DipModeLabel"), 20, 42, 520, 18);
  DipModeLabel->hide();
  SimulationBanner = Place(SimulationBannerLabel(c), 560, 40, 185, 22);
  SimulationBanner->hide();
  MessstelleLabel = Place(Named(new QLabel(c), "MessstelleLabel"), 440, 20, 136, 17);
  MessstelleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditMessStelle = Place(Named(new QLineEdit(c), "EditMessStelle"), 581, 17, 164, 23);
  EditMessStelle->setMaxLength(16);

  Label2 = Place(Named(new QLabel(c), "Label2"), 20, 68, 98, 17);
  SensorComboBox = Place(Named(new QComboBox(c), "SensorComboBox"), 120, 64, 260, 23);
  SensorComboBox->setMaxVisibleItems(16);
  Label3 = Place(Named(new QLabel(c), "Label3"), 20, 104, 98, 17);
  KompensationComboBox = Place(Named(new QComboBox(c), "KompensationComboBox"), 120, 100, 260, 23);

  Label4 = Place(Named(new QLabel(c), "Label4"), 20, 144, 112, 17);
  AnfangFloatSpinEdit = Place(Named(NumberField(c, 1, 1.0), "AnfangFloatSpinEdit"), 135, 140, 90, 23);
  Label139 = Place(Named(new QLabel(c), "Label139"), 229, 144, 30, 17);
  Label137 = Place(Named(new QLabel(c), "Label137"), kind_.BisLabelLeft, 144, 22, 17);
  EndFloatSpinEdit = Place(Named(NumberField(c, 1, 1.0), "EndFloatSpinEdit"), 290, 140, 90, 23);
  Label138 = Place(Named(new QLabel(c), "Label138"), 384, 144, 40, 17);
  SpanError = Place(Named(ErrorLabel(c), "SpanError"), 120, 220, 300, 17);
  SpanError->setAlignment(Qt::AlignCenter);

  Image1 = Place(Named(new DeviceImageWidget(c), "Image1"), 44, 242, 125, 140);
  Image1->SetModel(Q(DeviceNames(kind_.Kind).ModelName)); // the front plate names this kind
  ImageAnschaltung = Place(Named(new WiringImageWidget(c), "ImageAnschaltung"), 216, 240, 196, 141);

  LoadButton = Place(Named(new QPushButton(c), "LoadButton"), 20, 391, 194, 30);
  SaveButton = Place(Named(new QPushButton(c), "SaveButton"), 20, 426, 194, 30);
  GetButton = Place(Named(new QPushButton(c), "GetButton"), 228, 391, 194, 30);
  PutButton = Place(Named(new QPushButton(c), "PutButton"), 228, 426, 194, 30);

  Bevel1 = Place(Named(new QFrame(c), "Bevel1"), 430, 52, 2, 412);
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  AusgangRadioGroup = Place(Named(new RadioGroup(c), "AusgangRadioGroup"), 444, 60, 164, 157);
  FehlerRadioGroup = Place(Named(new RadioGroup(c), "FehlerRadioGroup"), 620, 60, 125, 76);
  KennlinieRadioGroup = Place(Named(new RadioGroup(c), "KennlinieRadioGroup"), 620, 141, 125, 76);

  // The diagram sits a few pixels higher than its design place so that the read-out line below it
  // does not cover its axis texts.
  DiagrammImage = Place(Named(new DiagramImageWidget(c), "DiagrammImage"), 448, 222, 301, 173);
  ValueLabel = Place(Named(new QLabel(c), "ValueLabel"), 440, 397, 317, 16);
  ValueLabel->setAlignment(Qt::AlignCenter);
  Label5 = Place(Named(new QLabel(QStringLiteral("S1"), c), "Label5"), 456, 428, 16, 17);
  ImageDipS1 = Place(Named(new DipImageWidget(c), "ImageDipS1"), 476, 416, 116, 40);
  Label6 = Place(Named(new QLabel(QStringLiteral("S2"), c), "Label6"), 600, 428, 16, 17);
  ImageDipS2 = Place(Named(new DipImageWidget(c), "ImageDipS2"), 620, 416, 116, 40);
}

void TPtTcForm::ConnectHandlers()
{
  connect(SensorComboBox, &QComboBox::currentIndexChanged, this, &TPtTcForm::SensorComboBoxChange);
  connect(KompensationComboBox, &QComboBox::currentIndexChanged, this, &TPtTcForm::KompensationComboBoxChange);
  connect(AnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TPtTcForm::AnfangFloatSpinEditChange);
  connect(EndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TPtTcForm::EndFloatSpinEditChange);
  connect(EditMessStelle, &QLineEdit::textEdited, this, &TPtTcForm::EditMessStelleChange);
  connect(AusgangRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::AusgangRadioGroupClick);
  connect(KennlinieRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::KennlinieRadioGroupClick);
  connect(FehlerRadioGroup, &RadioGroup::clicked, this, &TPtTcForm::FehlerRadioGroupClick);
  connect(LoadButton, &QPushButton::clicked, this, &TPtTcForm::LoadButtonClick);
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(SaveCommand::SaveAs); });
  connect(GetButton, &QPushButton::clicked, this, &TPtTcForm::DeviceLoadData);
  connect(PutButton, &QPushButton::clicked, this, &TPtTcForm::DeviceSaveData);
  connect(DiagrammImage, &DiagramImageWidget::pixelHovered, this, &TPtTcForm::DiagrammImageMouseMove);
  connect(DiagrammImage, &DiagramImageWidget::left, this, &TPtTcForm::DiagrammImageMouseLeave);
  connect(Image1, &DeviceImageWidget::pixelHovered, this, &TPtTcForm::Image1MouseMove);
  connect(Image1, &DeviceImageWidget::left, this, &TPtTcForm::Image1MouseLeave);
  // Device transfers wait while the link runs another operation.
  connect(&state_.Link, &ModbusLink::busyChanged, this, &TPtTcForm::UpdateTransferEnable);
}

// Each control's page in the kind's help folder, e.g. "HTML/kv73800/output.html"; the window's own
// keyword names the folder's index page.
void TPtTcForm::SetHelpKeywords()
{
  SetHelpKeyword(this, Q(HelpKeyword(kind_, "index.html")));
  for (const ControlHelp& help : PtTcHelpFiles()) {
    // Image1Overlay is drawn by Image1 and has no widget of its own.
    if (auto* widget = findChild<QWidget*>(Q(help.Control)))
      SetHelpKeyword(widget, Q(HelpKeyword(kind_, help.File)));
  }
}

// ---- Start-up and transfers ---------------------------------------------------------------------

void TPtTcForm::DevTimerTimer()
{
  if (DevTimerTag != kTagStartup)
    return;
  DevTimer.stop();
  DevTimerTag = kTagIdle;
  ApplyLanguage();
  editor_.SetFileName(state_.FileName.toStdString());
  ReadPendingFile();
  UpdateTitle();
}

// The selection window opened a data set of this kind: the window reads it itself.
void TPtTcForm::ReadPendingFile()
{
  if (!state_.LoadPending)
    return;
  state_.LoadPending = false;
  ReadDataSetFile(host_.SaveDataSetDialog().FileName);
  ShowView();
}

void TPtTcForm::DeviceLoadData()
{
  if (!AskSave())
    return;
  transfer_.Read(kind_.Kind, QTr(kind_.Texts.rsgertedatenlesen), [this](const TransferReport& report) {
    // A device of the other kind is refused in the transfer window; the record stays as it was.
    if (!report.Succeeded())
      return;
    state_.DevParams = report.Params;
    editor_.DeviceRead();
    ShowView();
  });
  UpdateTransferEnable();
}

void TPtTcForm::DeviceSaveData()
{
  if (!saveAllowed_)
    return;
  // A device on its DIP switches takes only the tag; the user is told once the transfer goes on.
  auto onDipMode = [self = QPointer<TPtTcForm>(this)] {
    QMetaObject::invokeMethod(self, [self] {
      if (self)
        ShowMessage(self, QTr(self->kind_.Texts.rsdiedipschalt));
    }, Qt::QueuedConnection);
  };
  transfer_.Write(kind_.Kind, state_.DevParams, QTr(kind_.Texts.rseinstellungenindasge), onDipMode,
                  [this](const TransferReport&) { UpdateTransferEnable(); });
  UpdateTransferEnable();
}

// The span check blocks the device menu entries and PutButton; GetButton stays available.
void TPtTcForm::UpdateTransferEnable()
{
  const bool idle = !state_.Session.Busy() && !transfer_.Running();
  GetButton->setEnabled(idle);
  MenuDeviceLoad->setEnabled(idle && deviceLoadAllowed_);
  PutButton->setEnabled(idle && saveAllowed_);
  MenuDeviceSave->setEnabled(idle && saveAllowed_);
}

// ---- Edits --------------------------------------------------------------------------------------

void TPtTcForm::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
void TPtTcForm::KompensationComboBoxChange() { editor_.SelectConnection(KompensationComboBox->currentIndex()); ShowView(); }
void TPtTcForm::AnfangFloatSpinEditChange() { editor_.SetRangeBegin(static_cast<float>(AnfangFloatSpinEdit->value())); ShowView(); }
void TPtTcForm::EndFloatSpinEditChange() { editor_.SetRangeEnd(static_cast<float>(EndFloatSpinEdit->value())); ShowView(); }
void TPtTcForm::EditMessStelleChange() { editor_.SetTag(EditMessStelle->text().toStdString()); ShowView(); }
void TPtTcForm::AusgangRadioGroupClick() { editor_.SetOutput(AusgangRadioGroup->ItemIndex()); ShowView(); }
void TPtTcForm::KennlinieRadioGroupClick() { editor_.SetCharacteristic(KennlinieRadioGroup->ItemIndex()); ShowView(); }
void TPtTcForm::FehlerRadioGroupClick() { editor_.SetErrorMode(FehlerRadioGroup->ItemIndex()); ShowView(); }

// ---- Files --------------------------------------------------------------------------------------

bool TPtTcForm::ReadDataSetFile(const QString& path)
{
  if (!ReadDataSetShowingFailure(this, path, kind_.Kind, state_.DevParams))
    return false;
  state_.FileName = path;
  editor_.FileRead(path.toStdString());
  return true;
}

void TPtTcForm::LoadButtonClick()
{
  if (!AskSave() || !AskTransmit())
    return;
  const QString chosen = AskOpenFileName(this, OpenRequestFor(host_, state_.FileName));
  if (chosen.isEmpty())
    return;
  ReadDataSetFile(chosen);
  RememberOpenedFile(host_, chosen);
  UpdateTitle();
  ShowView();
}

bool TPtTcForm::SaveButtonClick(SaveCommand command)
{
  if (!saveAllowed_)
    return false; // a span error blocks every save
  if (state_.FileName.isEmpty() || command == SaveCommand::SaveAs) {
    FileDialogRequest request = host_.SaveDataSetDialog();
    if (state_.FileName.isEmpty())
      request.FileName = Q(ProposedDataSetName(state_.DevParams.MessStelle.text(), kind_.Kind));
    const QString chosen = AskSaveFileName(this, request);
    if (chosen.isEmpty())
      return false;
    host_.SaveDataSetDialog().FileName = QFileInfo(chosen).fileName();
    state_.FileName = chosen;
    editor_.SaveNameChosen(chosen.toStdString());
    UpdateTitle();
  }
  if (!WriteDataSetShowingFailure(this, state_.FileName, kind_.Kind, state_.DevParams))
    return false;
  editor_.FileWritten();
  RememberSavedFile(host_, state_.FileName);
  UpdateTitle();
  return true;
}

// ---- Questions and closing ----------------------------------------------------------------------

bool TPtTcForm::AskSave()
{
  if (!state_.DataChanged)
    return true;
  const int answer = AskQuestion(this, QTr(kind_.Texts.rsmoechtensieihredaten), QStringLiteral("IDB_SAVE_BIG"));
  if (answer == kAnswerYes) {
    // "Ja" means the data must not be lost: a save that is blocked or does not happen keeps the
    // window (and the data) where they are.
    if (!saveAllowed_) {
      ShowMessage(this, SpanError->text());
      return false;
    }
    return SaveButtonClick(SaveCommand::SaveAs);
  }
  return answer != kAnswerCancel;
}

bool TPtTcForm::AskTransmit()
{
  if (!state_.DeviceChanged)
    return true;
  const int answer = AskQuestion(this, QTr(kind_.Texts.rsmoechtensiediedatenz), QStringLiteral("IDB_SAVEDEV_BIG"));
  if (answer == kAnswerYes)
    DeviceSaveData();
  return answer != kAnswerCancel;
}

bool TPtTcForm::FormCloseQuery() { return AskSave(); }

void TPtTcForm::reject()
{
  if (!FormCloseQuery())
    return;
  // A device left simulating is offered its switch-off first; the window closes once it is done.
  QPointer<TPtTcForm> window(this);
  switch (OfferToEndSimulation(state_, this, [window] {
    if (window)
      window->QDialog::reject();
  })) {
  case SimulationExit::Leave:
    QDialog::reject();
    break;
  case SimulationExit::Ending:
  case SimulationExit::Stay:
    ShowView();
    break;
  }
}

void TPtTcForm::MenuItem2Click() { close(); }

// ---- Protocol and live windows ------------------------------------------------------------------

ProtocolContent TPtTcForm::Protocol() const
{
  return BuildProtocolContent(state_.DevParams, kind_.Kind, ProtocolSettingsOf(editor_.Settings(), state_.DataChanged, state_.CompanyContacts));
}

void TPtTcForm::MenuItem7Click() { ExportProtocolPdf(this, host_.SavePdfDialog(), Protocol(), state_.DevParams.MessStelle.text(), kind_.Kind); }
void TPtTcForm::MenuItem8Click() { PrintProtocolWithDialog(this, Protocol()); }
void TPtTcForm::MenuPreviewClick() { PreviewProtocol(this, Protocol()); }
void TPtTcForm::MenuDeviceDiagClick()
{
  ShowDiagnosis(state_, kind_.Kind, this);
  ShowView(); // the banner follows what the live window saw
}

void TPtTcForm::MenuItem13Click()
{
  ShowSimulation(state_, kind_.Kind, this);
  ShowView(); // the banner follows what the live window saw
}

// ---- Settings and help --------------------------------------------------------------------------

void TPtTcForm::MenuItem11Click(int tag)
{
  host_.SwitchLanguage(tag);
  ApplyLanguage();
}

// The record stays in °C; limits and values follow the unit shown.
void TPtTcForm::MenuItem18Click(int unit)
{
  state_.TempUnit = unit == 1 ? 1 : 0;
  MenuItem18->setChecked(state_.TempUnit == 0);
  MenuItem19->setChecked(state_.TempUnit == 1);
  editor_.SetTempUnit(state_.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius);
  ShowView();
}

void TPtTcForm::MenuItem21Click() { host_.ShowAbout(); }

// ---- Pictures -----------------------------------------------------------------------------------

void TPtTcForm::DiagrammImageMouseMove(int x, int y) { ValueLabel->setText(Q(editor_.ValueLabelText(x, y))); }
void TPtTcForm::DiagrammImageMouseLeave() { ValueLabel->clear(); }

void TPtTcForm::Image1MouseMove(int x, int y)
{
  Image1->SetOverlayVisible(true);
  const QString hint = Q(editor_.TerminalHint(x, y));
  Image1->setToolTip(hint);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(Image1->mapToGlobal(QPoint(x, y)), hint, Image1);
}

void TPtTcForm::Image1MouseLeave()
{
  Image1->setToolTip(QString());
  QToolTip::hideText();
  Image1->SetOverlayVisible(false);
}

// ---- Showing ------------------------------------------------------------------------------------

void TPtTcForm::ApplyLanguage()
{
  editor_.SetLanguage(state_.Language.toStdString());
  UpdateCaptions();
  ShowView();
}

void TPtTcForm::UpdateCaptions()
{
  const PtTcCaptions c = CaptionsOf(kind_);
  MessstelleLabel->setText(Q(c.MessstelleLabel));
  MenuItem1->setTitle(Q(c.MenuItem1));
  MenuItem3->setText(Q(c.MenuItem3));
  MenuItem4->setText(Q(c.MenuItem4));
  MenuItem5->setText(Q(c.MenuItem5));
  MenuItem7->setText(Q(c.MenuItem7));
  MenuItem8->setText(Q(c.MenuItem8));
  MenuPreview->setText(QTr(rs::protocol::rsdruckvorschau));
  MenuItem2->setText(Q(c.MenuItem2));
  MenuGeraet->setTitle(Q(c.MenuGeraet));
  MenuDeviceLoad->setText(Q(c.MenuDeviceLoad));
  MenuDeviceSave->setText(Q(c.MenuDeviceSave));
  MenuDeviceDiag->setText(Q(c.MenuDeviceDiag));
  MenuItem13->setText(Q(c.MenuItem13));
  MenuItem10->setTitle(Q(c.MenuItem10));
  MenuItem11->setText(Q(c.MenuItem11));
  MenuItem12->setText(Q(c.MenuItem12));
  MenuItem22->setText(Q(c.MenuItem22));
  MenuItem14->setTitle(Q(c.MenuItem14));
  MenuItem15->setText(Q(c.MenuItem15));
  MenuItem16->setText(Q(c.MenuItem16));
  MenuItem21->setText(Q(c.MenuItem21));
  Label2->setText(Q(c.Label2));
  Label4->setText(Q(c.Label4));
  Label137->setText(Q(c.Label137));
  AusgangRadioGroup->setTitle(Q(c.AusgangRadioGroup));
  KennlinieRadioGroup->setTitle(Q(c.KennlinieRadioGroup));
  FehlerRadioGroup->setTitle(Q(c.FehlerRadioGroup));
  SetButtonText(LoadButton, Q(c.LoadButton));
  SetButtonText(SaveButton, Q(c.SaveButton));
  SetButtonText(GetButton, Q(c.GetButton));
  SetButtonText(PutButton, Q(c.PutButton));
}

void TPtTcForm::ShowData()
{
  editor_.ShowData();
  ShowView();
}

void TPtTcForm::ShowView()
{
  const PtTcView v = editor_.View();
  setWindowTitle(Q(v.Title));
  Label1->setText(Q(v.Heading));
  DipModeLabel->setText(Q(v.DipModeText));
  DipModeLabel->setVisible(!v.DipModeText.empty());
  SimulationBanner->setText(SimulationBannerText(state_));
  SimulationBanner->setVisible(state_.DeviceSimulating);
  ApplyText(EditMessStelle, v.Tag);

  ApplyList(SensorComboBox, v.Sensors);
  WidenPopup(SensorComboBox);
  Label3->setText(Q(v.ConnectionLabel));
  ApplyList(KompensationComboBox, v.Connections);

  ApplyNumber(AnfangFloatSpinEdit, v.RangeBegin);
  ApplyNumber(EndFloatSpinEdit, v.RangeEnd);
  Label139->setText(Q(v.RangeUnit));
  Label138->setText(Q(v.RangeUnit));
  SpanError->setText(Q(v.SpanErrorText));
  SpanError->setVisible(v.SpanErrorVisible);

  ImageAnschaltung->SetPicture(std::string(v.WiringPicture));

  AusgangRadioGroup->Apply(v.Outputs);
  KennlinieRadioGroup->Apply(v.Characteristics);
  FehlerRadioGroup->Apply(v.ErrorModes);

  saveAllowed_ = v.SaveAllowed;
  deviceLoadAllowed_ = v.DeviceLoadMenuEnabled;
  SaveButton->setEnabled(v.SaveAllowed);
  MenuItem4->setEnabled(v.SaveAllowed);
  MenuItem5->setEnabled(v.SaveAllowed);
  UpdateTransferEnable();

  ImageDipS1->SetBlock(v.DipBlocks[0]);
  ImageDipS2->SetBlock(v.DipBlocks[1]);
  DiagrammImage->SetDiagram(v.Diagram);
}

void TPtTcForm::UpdateTitle() { setWindowTitle(Q(editor_.View().Title)); }

} // namespace parmix
