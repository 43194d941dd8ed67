#include "TKV73000Form.h"

#include "AppState.h"
#include "DeviceWindowHost.h"
#include "DeviceWindowFiles.h"
#include "FormControls.h"
#include "FilePaths.h"
#include "HelpSystem.h"
#include "Pictures.h"
#include "TKennlinieForm.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "PictureWidgets.h"
#include "TFormDiag.h"
#include "SimulationExit.h"
#include "TSimulationForm.h"
#include "TTeachInForm.h"

#include "dataset/DataSetFile.h"
#include "dataset/DataSetName.h"
#include "dataset/DataSetStatus.h"
#include "i18n/Strings.h"
#include "ProtocolCommands.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace parmix {
namespace {

constexpr DeviceKind kKind = DeviceKind::Universal;
namespace k = rs::kv73000;

UniversalEditorSettings SettingsOf(const AppState& state)
{
  UniversalEditorSettings s;
  s.Language = state.Language.toStdString();
  s.Unit = state.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius;
  s.DecimalSeparator = UserDecimalSeparator();
  s.FileName = state.FileName.toStdString();
  s.CompanyText = state.CompanyText.toStdString();
  return s;
}

} // namespace

// ---- Creation -----------------------------------------------------------------------------------

TKV73000Form::TKV73000Form(DeviceWindowHost& host, QWidget* parent)
    : QDialog(parent), host_(host), state_(host.state()),
      editor_(state_.DevParams, state_.DataChanged, state_.DeviceChanged, SettingsOf(state_)), transfer_(state_, this)
{
  setObjectName(QStringLiteral("KV73000Form"));
  setWindowIcon(AppIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_QuitOnClose, false);
  CreateMenu();
  CreateControls();
  NoDefaultButtons(this);
  ConnectHandlers();
  SetHelpKeywords();

  // FormCreate: the record's defaults, the first sensor, flags cleared.
  state_.Link.ModbusStep = 0;
  state_.DeviceTransfer = 0;
  editor_.Start();
  MenuItem15->setVisible(false);
  MenuItem16->setVisible(false);
  MenuItem20->setVisible(false);
  UpdateCaptions();
  ShowView();
  DevTimerTag = kTagStartup;
  DevTimer.setSingleShot(true);
  DevTimer.setInterval(kStartupMs);
  connect(&DevTimer, &QTimer::timeout, this, &TKV73000Form::DevTimerTimer);
  DevTimer.start();
}

TKV73000Form::~TKV73000Form() = default;

void TKV73000Form::CreateMenu()
{
  MainMenu1 = new QMenuBar(this);
  MenuItem1 = MainMenu1->addMenu(QString());
  MenuItem3 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_O), this, &TKV73000Form::LoadButtonClick);
  MenuItem4 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_S), this, [this] { SaveButtonClick(SaveCommand::Save); });
  MenuItem5 = MenuItem1->addAction(QString(), this, [this] { SaveButtonClick(SaveCommand::SaveAs); });
  MenuItem1->addSeparator();
  MenuItem7 = MenuItem1->addAction(QString(), this, &TKV73000Form::MenuItem7Click);
  MenuItem8 = MenuItem1->addAction(QString(), QKeySequence(Qt::CTRL | Qt::Key_P), this, &TKV73000Form::MenuItem8Click);
  MenuPreview = MenuItem1->addAction(QString(), this, &TKV73000Form::MenuPreviewClick);
  MenuItem1->addSeparator();
  MenuItem2 = MenuItem1->addAction(QString(), this, &TKV73000Form::MenuItem2Click);

  MenuGeraet = MainMenu1->addMenu(QString());
  MenuDeviceLoad = MenuGeraet->addAction(QString(), this, &TKV73000Form::DeviceLoadData);
  MenuDeviceSave = MenuGeraet->addAction(QString(), this, &TKV73000Form::DeviceSaveData);
  MenuGeraet->addSeparator();
  MenuDeviceDiag = MenuGeraet->addAction(QString(), this, &TKV73000Form::MenuDeviceDiagClick);
  MenuItem13 = MenuGeraet->addAction(QString(), this, &TKV73000Form::MenuItem13Click);

  MenuItem10 = MainMenu1->addMenu(QString());
  MenuItem11 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(0); });
  MenuItem12 = MenuItem10->addAction(QString(), this, [this] { MenuItem11Click(1); });
  MenuItem22 = MenuItem10->addAction(QStringLiteral("Fran\u00e7ais"), this, [this] { MenuItem11Click(2); });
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
  MenuItem21 = MenuItem14->addAction(QString(), this, &TKV73000Form::MenuItem21Click);
}

void TKV73000Form::CreateControls()
{
  auto* client = new QWidget(this);
  client->setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(client);
  layout->setSizeConstraint(QLayout::SetFixedSize); // fixed border

  QWidget* c = client;
  Label1 = Place(new QLabel(c), 20, 16, 410, 24);
  QFont heading(QStringLiteral("Arial"));
  heading.setPixelSize(17);
  Label1->setFont(heading);
  // Across the window below the heading: the device works on its DIP switches.
  DipModeLabel = Place(ErrorLabel(c), 20, 42, 520, 18);
  DipModeLabel->hide();
  SimulationBanner = Place(SimulationBannerLabel(c), 560, 40, 185, 22);
  SimulationBanner->hide();
  MessstelleLabel = Place(new QLabel(c), 440, 20, 136, 17);
  MessstelleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditMessStelle = Place(new QLineEdit(c), 581, 17, 164, 23);
  EditMessStelle->setMaxLength(16);

  Label2 = Place(new QLabel(c), 20, 68, 98, 17);
  SensorComboBox = Place(new QComboBox(c), 120, 64, 260, 23);
  SensorComboBox->setMaxVisibleItems(16);
  TabelleBitBtn = Place(new QToolButton(c), 384, 63, 32, 25);
  TabelleBitBtn->setText(QStringLiteral("\u2026"));
  TeachInBitBtn = Place(new QToolButton(c), 384, 63, 32, 25);
  TeachInBitBtn->setText(QStringLiteral("T"));
  Label3 = Place(new QLabel(c), 20, 89, 98, 46); // room for three lines ("Compensation de soudure froide:")
  Label3->setWordWrap(true);
  Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  KompensationComboBox = Place(new QComboBox(c), 120, 100, 260, 23);

  Label4 = Place(new QLabel(c), 20, 144, 110, 17);
  AnfangFloatSpinEdit = Place(NumberField(c, 1, 1.0), 133, 140, 90, 23);
  Label139 = Place(new QLabel(c), 229, 144, 38, 17);
  Label137 = Place(new QLabel(c), 268, 144, 20, 17);
  EndFloatSpinEdit = Place(NumberField(c, 1, 1.0), 288, 140, 90, 23);
  Label138 = Place(new QLabel(c), 384, 144, 40, 17);

  Label142 = Place(new QLabel(c), 20, 168, 264, 28);
  Label142->setWordWrap(true);
  Label142->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditOfs2Wire = Place(new QLineEdit(c), 288, 171, 90, 23);
  AcceptDecimals(EditOfs2Wire);
  Label144 = Place(new QLabel(c), 384, 174, 40, 17);
  Label143 = Place(new QLabel(c), 20, 191, 264, 28);
  Label143->setWordWrap(true);
  Label143->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditManTemp = Place(new QLineEdit(c), 288, 194, 90, 23);
  AcceptDecimals(EditManTemp);
  Label145 = Place(new QLabel(c), 384, 197, 40, 17);
  SpanError = Place(ErrorLabel(c), 140, 220, 280, 17);
  SpanError->setAlignment(Qt::AlignCenter);

  Image1 = Place(new DeviceImageWidget(c), 44, 242, 125, 140);
  ImageAnschaltung = Place(new WiringImageWidget(c), 216, 240, 196, 141);

  LoadButton = Place(new QPushButton(c), 20, 391, 194, 30);
  SaveButton = Place(new QPushButton(c), 20, 426, 194, 30);
  GetButton = Place(new QPushButton(c), 228, 391, 194, 30);
  PutButton = Place(new QPushButton(c), 228, 426, 194, 30);

  Bevel1 = Place(new QFrame(c), 430, 52, 2, 412);
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);

  Label7 = Place(new QLabel(c), 440, 68, 106, 17);
  AusgangComboBox = Place(new QComboBox(c), 548, 63, 197, 23);
  AusgangComboBox->setMaxVisibleItems(10);
  Label8 = Place(new QLabel(c), 440, 104, 106, 17);
  KennlinieComboBox = Place(new QComboBox(c), 548, 99, 197, 23);
  Label9 = Place(new QLabel(c), 440, 144, 106, 17);
  Label9->setWordWrap(true);
  OutAnfangFloatSpinEdit = Place(NumberField(c, 3, 0.1), 548, 140, 70, 23);
  Label141 = Place(new QLabel(c), 624, 144, 28, 17);
  OutEndFloatSpinEdit = Place(NumberField(c, 3, 0.1), 652, 140, 70, 23);
  Label11 = Place(new QLabel(c), 727, 144, 30, 17);
  SpanError1 = Place(ErrorLabel(c), 548, 163, 200, 11);
  QFont small = SpanError1->font();
  small.setPixelSize(10);
  SpanError1->setFont(small);
  Label10 = Place(new QLabel(c), 440, 179, 106, 17);
  FehlerComboBox = Place(new QComboBox(c), 548, 173, 197, 23);

  DiagrammImage = Place(new DiagramImageWidget(c), 448, 200, 301, 173);
  ValueLabel = Place(new QLabel(c), 440, 376, 317, 16);
  ValueLabel->setAlignment(Qt::AlignCenter);
  PCLabel = Place(new QLabel(c), 440, 396, 317, 16);
  PCLabel->setAlignment(Qt::AlignCenter);
  Label5 = Place(new QLabel(QStringLiteral("S1"), c), 456, 428, 16, 17);
  ImageDipS1 = Place(new DipImageWidget(c), 476, 416, 116, 40);
  Label6 = Place(new QLabel(QStringLiteral("S2"), c), 600, 428, 16, 17);
  ImageDipS2 = Place(new DipImageWidget(c), 620, 416, 116, 40);
}

void TKV73000Form::ConnectHandlers()
{
  connect(SensorComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::SensorComboBoxChange);
  connect(KompensationComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::KompensationComboBoxChange);
  connect(AnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TKV73000Form::AnfangFloatSpinEditChange);
  connect(EndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, &TKV73000Form::EndFloatSpinEditChange);
  connect(EditOfs2Wire, &QLineEdit::textEdited, this, [this] { EditOfs2WireChange(EditOfs2Wire); });
  connect(EditManTemp, &QLineEdit::textEdited, this, [this] { EditOfs2WireChange(EditManTemp); });
  connect(EditMessStelle, &QLineEdit::textEdited, this, &TKV73000Form::EditMessStelleChange);
  connect(AusgangComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::AusgangRadioGroupClick);
  connect(KennlinieComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::KennlinieRadioGroupClick);
  connect(FehlerComboBox, &QComboBox::currentIndexChanged, this, &TKV73000Form::FehlerRadioGroupClick);
  connect(OutAnfangFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, [this] { OutAnfangFloatSpinEditChange(OutAnfangFloatSpinEdit); });
  connect(OutEndFloatSpinEdit, &QDoubleSpinBox::valueChanged, this, [this] { OutAnfangFloatSpinEditChange(OutEndFloatSpinEdit); });
  connect(TeachInBitBtn, &QToolButton::clicked, this, &TKV73000Form::TeachInBitBtnClick);
  connect(TabelleBitBtn, &QToolButton::clicked, this, &TKV73000Form::TabelleBitBtnClick);
  connect(LoadButton, &QPushButton::clicked, this, &TKV73000Form::LoadButtonClick);
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(SaveCommand::SaveAs); });
  connect(GetButton, &QPushButton::clicked, this, &TKV73000Form::DeviceLoadData);
  connect(PutButton, &QPushButton::clicked, this, &TKV73000Form::DeviceSaveData);
  connect(DiagrammImage, &DiagramImageWidget::pixelHovered, this, &TKV73000Form::DiagrammImageMouseMove);
  connect(DiagrammImage, &DiagramImageWidget::left, this, &TKV73000Form::DiagrammImageMouseLeave);
  connect(Image1, &DeviceImageWidget::pixelHovered, this, &TKV73000Form::Image1MouseMove);
  connect(Image1, &DeviceImageWidget::left, this, &TKV73000Form::Image1MouseLeave);
  // Device transfers wait while the link runs another operation.
  connect(&state_.Link, &ModbusLink::busyChanged, this, &TKV73000Form::UpdateTransferEnable);
}

void TKV73000Form::SetHelpKeywords()
{
  const auto help = [](QWidget* widget, const char* page) {
    SetHelpKeyword(widget, QStringLiteral("HTML/kv73000/") + QLatin1String(page));
  };
  help(this, "index.html");
  help(EditMessStelle, "point-of-measurement.html");
  help(SensorComboBox, "sensortype.html");
  help(KompensationComboBox, "compensation.html");
  help(AnfangFloatSpinEdit, "begin-of-measuring-range.html");
  help(EndFloatSpinEdit, "end-of-measuring-range.html");
  help(EditOfs2Wire, "cable-resistance-2-wire.html");
  help(EditManTemp, "manual-cold-junction-temp.html");
  help(Image1, "terminal-ports.html");
  help(ImageAnschaltung, "terminal-ports.html");
  help(LoadButton, "file-open.html");
  help(SaveButton, "file-save.html");
  help(GetButton, "load-from-device.html");
  help(PutButton, "save-into-device.html");
  help(AusgangComboBox, "output.html");
  help(KennlinieComboBox, "characteristic.html");
  help(OutAnfangFloatSpinEdit, "begin-of-output-range.html");
  help(OutEndFloatSpinEdit, "end-of-output-range.html");
  help(FehlerComboBox, "output-on-error.html");
  help(DiagrammImage, "transfer-function.html");
  help(ImageDipS1, "dip-switches.html");
  help(ImageDipS2, "dip-switches.html");
  help(TabelleBitBtn, "editable-characteristic.html");
}

// ---- Start-up and transfers ---------------------------------------------------------------------

void TKV73000Form::DevTimerTimer()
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
void TKV73000Form::ReadPendingFile()
{
  if (!state_.LoadPending)
    return;
  state_.LoadPending = false;
  ReadDataSetFile(host_.SaveDataSetDialog().FileName);
  ShowView();
}

void TKV73000Form::DeviceLoadData()
{
  if (!AskSave())
    return;
  transfer_.Read(kKind, QTr(k::rsgertedatenlesen), [this](const TransferReport& report) {
    if (!report.Succeeded())
      return; // the record and the window stay as they were
    state_.DevParams = report.Params;
    editor_.DeviceRead();
    ShowView();
  });
  UpdateTransferEnable();
}

void TKV73000Form::DeviceSaveData()
{
  if (!saveAllowed_)
    return;
  // A device on its DIP switches takes only the tag; the user is told once the transfer goes on.
  auto onDipMode = [self = QPointer<TKV73000Form>(this)] {
    QMetaObject::invokeMethod(self, [self] {
      if (self)
        ShowMessage(self, QTr(k::rsdiedipschalt));
    }, Qt::QueuedConnection);
  };
  transfer_.Write(kKind, state_.DevParams, QTr(k::rseinstellungenindasge), onDipMode, [this](const TransferReport&) {
    UpdateTransferEnable();
  });
  UpdateTransferEnable();
}

void TKV73000Form::UpdateTransferEnable()
{
  const bool idle = !state_.Session.Busy() && !transfer_.Running();
  GetButton->setEnabled(idle);
  MenuDeviceLoad->setEnabled(idle);
  PutButton->setEnabled(idle && saveAllowed_);
  MenuDeviceSave->setEnabled(idle && saveAllowed_);
}

// ---- Edits --------------------------------------------------------------------------------------

void TKV73000Form::SensorComboBoxChange() { editor_.SelectSensor(SensorComboBox->currentIndex()); ShowView(); }
void TKV73000Form::KompensationComboBoxChange() { editor_.SelectConnection(KompensationComboBox->currentIndex()); ShowView(); }
void TKV73000Form::AnfangFloatSpinEditChange() { editor_.SetRangeBegin(static_cast<float>(AnfangFloatSpinEdit->value())); ShowView(); }
void TKV73000Form::EndFloatSpinEditChange() { editor_.SetRangeEnd(static_cast<float>(EndFloatSpinEdit->value())); ShowView(); }

void TKV73000Form::EditOfs2WireChange(QLineEdit* edit)
{
  edit == EditManTemp ? editor_.SetManTemp(EditManTemp->text().toStdString()) : editor_.SetOfs2Wire(EditOfs2Wire->text().toStdString());
  ShowView();
}

void TKV73000Form::EditMessStelleChange() { editor_.SetTag(EditMessStelle->text().toStdString()); ShowView(); }
void TKV73000Form::AusgangRadioGroupClick() { editor_.SetOutput(AusgangComboBox->currentIndex()); ShowView(); }
void TKV73000Form::KennlinieRadioGroupClick() { editor_.SetCharacteristic(KennlinieComboBox->currentIndex()); ShowView(); }
void TKV73000Form::FehlerRadioGroupClick() { editor_.SetErrorMode(FehlerComboBox->currentIndex()); ShowView(); }

void TKV73000Form::OutAnfangFloatSpinEditChange(QDoubleSpinBox* field)
{
  field == OutEndFloatSpinEdit ? editor_.SetOutputEnd(static_cast<float>(field->value())) : editor_.SetOutputBegin(static_cast<float>(field->value()));
  ShowView();
}

// The teach-in window stores a saved range in the record; showing the record again shows it.
void TKV73000Form::TeachInBitBtnClick()
{
  ShowTeachIn(state_, SensorComboBox->currentText(), !TeachInBitBtn->isHidden(), this); // offered for the sensor
  ShowData();
}

void TKV73000Form::TabelleBitBtnClick()
{
  const TDeviceParams before = state_.DevParams;
  TKennlinieForm form(state_.DevParams, editor_.Settings().Unit, editor_.Settings().DecimalSeparator, this);
  if (form.exec() == QDialog::Accepted && !(state_.DevParams == before))
    editor_.CharacteristicStored();
  ShowView(); // the wiring follows the characteristic's input signal
  UpdateTitle();
}

// ---- Files --------------------------------------------------------------------------------------

bool TKV73000Form::ReadDataSetFile(const QString& path)
{
  if (!ReadDataSetShowingFailure(this, path, kKind, state_.DevParams))
    return false;
  state_.FileName = path;
  editor_.FileRead(path.toStdString());
  return true;
}

void TKV73000Form::LoadButtonClick()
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

bool TKV73000Form::SaveButtonClick(SaveCommand command)
{
  if (!saveAllowed_)
    return false; // a span error blocks every save
  if (state_.FileName.isEmpty() || command == SaveCommand::SaveAs) {
    FileDialogRequest request = host_.SaveDataSetDialog();
    if (state_.FileName.isEmpty())
      request.FileName = Q(ProposedDataSetName(state_.DevParams.MessStelle.text(), kKind));
    const QString chosen = AskSaveFileName(this, request);
    if (chosen.isEmpty())
      return false;
    host_.SaveDataSetDialog().FileName = QFileInfo(chosen).fileName();
    state_.FileName = chosen;
    editor_.SaveNameChosen(chosen.toStdString());
    UpdateTitle();
  }
  if (!WriteDataSetShowingFailure(this, state_.FileName, kKind, state_.DevParams))
    return false;
  editor_.FileWritten();
  RememberSavedFile(host_, state_.FileName);
  UpdateTitle();
  return true;
}

// ---- Questions and closing ----------------------------------------------------------------------

bool TKV73000Form::AskSave()
{
  if (!state_.DataChanged)
    return true;
  const int answer = AskQuestion(this, QTr(k::rsmoechtensieihredaten), QStringLiteral("IDB_SAVE_BIG"));
  if (answer == kAnswerYes) {
    // "Ja" means the data must not be lost: a save that is blocked or does not happen keeps the
    // window (and the data) where they are.
    if (!saveAllowed_) {
      ShowMessage(this, SpanError->isVisibleTo(this) ? SpanError->text() : SpanError1->text());
      return false;
    }
    return SaveButtonClick(SaveCommand::SaveAs);
  }
  return answer != kAnswerCancel;
}

bool TKV73000Form::AskTransmit()
{
  if (!state_.DeviceChanged)
    return true;
  const int answer = AskQuestion(this, QTr(k::rsmoechtensiediedatenz), QStringLiteral("IDB_SAVEDEV_BIG"));
  if (answer == kAnswerYes)
    DeviceSaveData();
  return answer != kAnswerCancel;
}

bool TKV73000Form::FormCloseQuery() { return AskSave(); }

void TKV73000Form::reject()
{
  if (!FormCloseQuery())
    return;
  // A device left simulating is offered its switch-off first; the window closes once it is done.
  QPointer<TKV73000Form> window(this);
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

void TKV73000Form::MenuItem2Click() { close(); }

// ---- Protocol and live windows ------------------------------------------------------------------

ProtocolContent TKV73000Form::Protocol() const
{
  return BuildProtocolContent(state_.DevParams, kKind, ProtocolSettingsOf(editor_.Settings(), state_.DataChanged, state_.CompanyContacts));
}

void TKV73000Form::MenuItem7Click() { ExportProtocolPdf(this, host_.SavePdfDialog(), Protocol(), state_.DevParams.MessStelle.text(), kKind); }
void TKV73000Form::MenuItem8Click() { PrintProtocolWithDialog(this, Protocol()); }
void TKV73000Form::MenuPreviewClick() { PreviewProtocol(this, Protocol()); }
void TKV73000Form::MenuDeviceDiagClick()
{
  ShowDiagnosis(state_, kKind, this);
  ShowView(); // the banner follows what the live window saw
}

void TKV73000Form::MenuItem13Click()
{
  ShowSimulation(state_, kKind, this);
  ShowView(); // the banner follows what the live window saw
}

// ---- Settings and help --------------------------------------------------------------------------

void TKV73000Form::MenuItem11Click(int tag)
{
  host_.SwitchLanguage(tag);
  ApplyLanguage();
}

void TKV73000Form::MenuItem18Click(int unit)
{
  state_.TempUnit = unit == 1 ? 1 : 0;
  MenuItem18->setChecked(state_.TempUnit == 0);
  MenuItem19->setChecked(state_.TempUnit == 1);
  editor_.SetTempUnit(state_.TempUnit == 1 ? TempUnit::Fahrenheit : TempUnit::Celsius);
  ShowView();
}

void TKV73000Form::MenuItem21Click() { host_.ShowAbout(); }

// ---- Pictures -----------------------------------------------------------------------------------

void TKV73000Form::DiagrammImageMouseMove(int x, int y) { ValueLabel->setText(Q(editor_.ValueLabelText(x, y))); }
void TKV73000Form::DiagrammImageMouseLeave() { ValueLabel->clear(); }

void TKV73000Form::Image1MouseMove(int x, int y)
{
  Image1->SetOverlayVisible(true);
  const QString hint = Q(TerminalHintAt(x, y));
  Image1->setToolTip(hint);
  if (hint.isEmpty())
    QToolTip::hideText();
  else
    QToolTip::showText(Image1->mapToGlobal(QPoint(x, y)), hint, Image1);
}

void TKV73000Form::Image1MouseLeave()
{
  Image1->setToolTip(QString());
  QToolTip::hideText();
  Image1->SetOverlayVisible(false);
}

// ---- Showing ------------------------------------------------------------------------------------

void TKV73000Form::ApplyLanguage()
{
  editor_.SetLanguage(state_.Language.toStdString());
  UpdateCaptions();
  ShowView();
}

void TKV73000Form::UpdateCaptions()
{
  MessstelleLabel->setText(QTr(k::rsmessstellennummer));
  MenuItem1->setTitle(QTr(k::rsdatei));
  MenuItem3->setText(QTr(k::rsoeffnen));
  MenuItem4->setText(QTr(k::rsspeichern));
  MenuItem5->setText(QTr(k::rsspeichernunter));
  MenuItem7->setText(QTr(k::rsexportalspdf));
  MenuItem8->setText(QTr(k::rsdrucken));
  MenuPreview->setText(QTr(rs::protocol::rsdruckvorschau));
  MenuItem2->setText(QTr(k::rszurueck));
  MenuGeraet->setTitle(QTr(k::rsgeraet));
  MenuDeviceLoad->setText(QTr(k::rsausdemgeraetladen));
  MenuDeviceSave->setText(QTr(k::rsimgeraetspeichern));
  MenuDeviceDiag->setText(QTr(k::rsdiagnose));
  MenuItem13->setText(QTr(k::rssimulation));
  MenuItem10->setTitle(QTr(k::rseinstellungen));
  MenuItem11->setText(QTr(k::rsdeutsch));
  MenuItem12->setText(QTr(k::rsenglish));
  MenuItem14->setTitle(QTr(k::rshilfe));
  MenuItem15->setText(QTr(k::rshilfethemen));
  MenuItem16->setText(QTr(k::rszurwebsite));
  MenuItem21->setText(QTr(k::rsueberparmix) + QStringLiteral(" Parmix ..."));
  SetLabel(Label2, QTr(k::rssensortyp));
  Label4->setText(QTr(k::rsmessbereich));
  Label137->setText(QTr(k::rsbis));
  Label141->setText(QTr(k::rsbis));
  Label142->setText(QTr(k::rsofs2wire));
  Label144->setText(QStringLiteral("Ohm"));
  Label143->setText(QTr(k::rsmantemp));
  Label7->setText(QTr(k::rsausgang));
  Label8->setText(QTr(k::rskennlinie));
  Label10->setText(QTr(k::rsbeifehler));
  SetButtonText(LoadButton, QTr(k::rsdateioeffnen));
  SetButtonText(SaveButton, QTr(k::rsdatensatzspeichern));
  SetButtonText(GetButton, QTr(k::rsausdemgeraetladen));
  SetButtonText(PutButton, QTr(k::rsimgeraetspeichern));
  PCLabel->setText(QTr(k::rsdieseeinstel));
  Label9->setText(QTr(k::rsausgangsbere)); // the protocol's word for the output range, translated
  TabelleBitBtn->setToolTip(QTr(k::rseingebbareke));
  TeachInBitBtn->setToolTip(QTr(k::rsteachinfunkt));
}

void TKV73000Form::ShowData()
{
  editor_.ShowData();
  ShowView();
}

void TKV73000Form::ShowView()
{
  const UniversalView v = editor_.View();
  setWindowTitle(Q(v.Title));
  Label1->setText(Q(v.Heading));
  DipModeLabel->setText(Q(v.DipModeText));
  DipModeLabel->setVisible(!v.DipModeText.empty());
  SimulationBanner->setText(SimulationBannerText(state_));
  SimulationBanner->setVisible(state_.DeviceSimulating);
  ApplyText(EditMessStelle, v.Tag);

  ApplyList(SensorComboBox, v.Sensors);
  WidenPopup(SensorComboBox);
  SensorComboBox->setToolTip(SensorComboBox->currentText());
  for (int i = 0; i < SensorComboBox->count() && i < static_cast<int>(v.SensorHints.size()); ++i)
    SensorComboBox->setItemData(i, Q(v.SensorHints[static_cast<std::size_t>(i)]), Qt::ToolTipRole); // the hint in the open list
  TabelleBitBtn->setVisible(v.TableButtonVisible);
  TeachInBitBtn->setVisible(v.TeachInButtonVisible);
  Label3->setText(Q(v.ConnectionLabel));
  ApplyList(KompensationComboBox, v.Connections);

  ApplyNumber(AnfangFloatSpinEdit, v.RangeBegin);
  ApplyNumber(EndFloatSpinEdit, v.RangeEnd);
  Label139->setText(Q(v.RangeUnit));
  Label138->setText(Q(v.RangeUnit));
  SpanError->setText(Q(v.SpanErrorText));
  SpanError->setVisible(v.SpanErrorVisible);

  for (QWidget* w : {static_cast<QWidget*>(Label142), static_cast<QWidget*>(EditOfs2Wire), static_cast<QWidget*>(Label144)})
    w->setVisible(v.Ofs2WireVisible);
  for (QWidget* w : {static_cast<QWidget*>(Label143), static_cast<QWidget*>(EditManTemp), static_cast<QWidget*>(Label145)})
    w->setVisible(v.ManTempVisible);
  ApplyText(EditOfs2Wire, v.Ofs2WireText);
  ApplyText(EditManTemp, v.ManTempText);
  Label145->setText(Q(v.ManTempUnit));
  ImageAnschaltung->SetPicture(std::string(v.WiringPicture));

  ApplyList(AusgangComboBox, v.Outputs);
  ApplyList(KennlinieComboBox, v.Characteristics);
  ApplyList(FehlerComboBox, v.ErrorModes);
  for (QWidget* w : {static_cast<QWidget*>(Label9), static_cast<QWidget*>(OutAnfangFloatSpinEdit),
                     static_cast<QWidget*>(Label141), static_cast<QWidget*>(OutEndFloatSpinEdit), static_cast<QWidget*>(Label11)})
    w->setVisible(v.OutRangeVisible);
  ApplyNumber(OutAnfangFloatSpinEdit, v.OutBegin);
  ApplyNumber(OutEndFloatSpinEdit, v.OutEnd);
  Label11->setText(Q(v.OutUnit));
  SpanError1->setText(Q(v.SpanError1Text));
  SpanError1->setVisible(v.SpanError1Visible);

  saveAllowed_ = v.SaveAllowed;
  SaveButton->setEnabled(v.SaveAllowed);
  MenuItem4->setEnabled(v.SaveAllowed);
  MenuItem5->setEnabled(v.SaveAllowed);
  UpdateTransferEnable();

  ImageDipS1->SetBlock(v.DipBlocks[0]);
  ImageDipS2->SetBlock(v.DipBlocks[1]);
  PCLabel->setVisible(v.PCLabelVisible);
  DiagrammImage->SetDiagram(v.Diagram);
}

void TKV73000Form::UpdateTitle() { setWindowTitle(Q(editor_.View().Title)); }

} // namespace parmix
