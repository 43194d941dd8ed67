#include "TFormFaultDiag.h"

#include "DiagnosisLabelText.h"
#include "HelpSystem.h"
#include "LampPicture.h"
#include "LiveOperations.h"
#include "LiveWindowTexts.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "i18n/Strings.h"
#include "live/DiagnosisView.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace parmix {
namespace {


QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  return label;
}

QColor ColourOf(const PanelRgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

constexpr qreal kValuePointSize = 32.0;
constexpr qreal kValueMinPointSize = 12.0;

QString BannerStyle(DiagnosisBanner banner)
{
  if (banner == DiagnosisBanner::Simulation)
    return QStringLiteral("background: rgb(250, 224, 140); color: rgb(90, 60, 0); font-weight: bold;");
  return QStringLiteral("background: rgb(180, 0, 0); color: white; font-weight: bold;");
}

void SetLamp(QLabel* lamp, std::string_view picture)
{
  lamp->setPixmap(LampPicture(picture));
  lamp->setProperty("picture", QString::fromLatin1(picture.data(), static_cast<qsizetype>(picture.size())));
}

} // namespace

TFormFaultDiag::TFormFaultDiag(AppState& state, QWidget* parent)
    : QDialog(parent), app_(state), ops_(std::make_unique<LiveOperations>(state.Session, state.Link.clock())),
      timer_(state.Link.clock().createTimer([this] { FaultDiagTimerTimer(); }))
{
  setObjectName(QStringLiteral("FormFaultDiag"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kDesignWidth, kDesignHeight);

  // Left: the values, the banner, the acknowledgement and the firmware; right: the lamps.
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 272, 150);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  Label1 = MakeLabel(Panel1, "Label1", QRect(8, 4, 256, 16));
  mwPrimary = MakeLabel(Panel1, "mwPrimary", QRect(8, 18, 256, 50));
  QFont big = mwPrimary->font();
  big.setPointSize(32);
  big.setBold(true);
  mwPrimary->setFont(big);
  mwSecondary = MakeLabel(Panel1, "mwSecondary", QRect(8, 68, 256, 20));
  QFont bold = mwSecondary->font();
  bold.setBold(true);
  mwSecondary->setFont(bold);
  Label3 = MakeLabel(Panel1, "Label3", QRect(8, 94, 150, 18));
  LED_relais = MakeLabel(Panel1, "LED_relais", QRect(162, 95, 16, 16));
  mwOut = MakeLabel(Panel1, "mwOut", QRect(184, 94, 82, 18));
  Label10 = MakeLabel(Panel1, "Label10", QRect(8, 118, 150, 18));
  LED_fault = MakeLabel(Panel1, "LED_fault", QRect(162, 119, 16, 16));
  mwOut1 = MakeLabel(Panel1, "mwOut1", QRect(184, 118, 82, 18));
  LabelBanner = MakeLabel(this, "LabelBanner", QRect(8, 164, 272, 22));
  LabelBanner->setAlignment(Qt::AlignCenter);
  LabelBanner->hide();

  struct Row {
    QLabel** lamp;
    const char* name;
  };
  const Row rows[] = {{&LED_GWmax, "LED_GWmax"},     {&LED_GWmin, "LED_GWmin"},       {&LED_Primary, "LED_Primary"},
                      {&LED_Secondary, "LED_Secondary"}, {&LED_ErrRange, "LED_ErrRange"}, {&LED_ErrExtRange, "LED_ErrExtRange"},
                      {&LED_ErrNE43, "LED_ErrNE43"}, {&LED_ErrConf, "LED_ErrConf"},     {&LED_ErrDevice, "LED_ErrDevice"}};
  int y = 12;
  for (const Row& row : rows) {
    *row.lamp = MakeLabel(this, row.name, QRect(292, y, 16, 16));
    lampTexts_.emplace_back(*row.lamp, MakeLabel(this, "", QRect(314, y - 1, 240, 18)));
    y += 20;
  }
  LED_Quittung = MakeLabel(this, "LED_Quittung", QRect(10, 197, 16, 16));
  Label2 = MakeLabel(this, "Label2", QRect(32, 196, 120, 18));
  ButtonQuittung = new QPushButton(this);
  ButtonQuittung->setObjectName(QStringLiteral("ButtonQuittung"));
  ButtonQuittung->setGeometry(160, 193, 120, 25);
  connect(ButtonQuittung, &QPushButton::clicked, this, &TFormFaultDiag::ButtonQuittungClick);
  Label4 = MakeLabel(this, "Label4", QRect(10, kDesignHeight - 26, 270, 18));
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(kDesignWidth - 98, kDesignHeight - 31, 90, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormFaultDiag::Button1Click);
  // hidden at design
  LED_Quittung->hide();
  Label2->hide();
  ButtonQuittung->hide();
  SetHelpKeyword(this, QStringLiteral("HTML/common/faultdiag.html"));
  // A port that broke down is reported once by the link; polling it again would only repeat that.
  connect(&state.Link, &ModbusLink::portError, this, [this] {
    if (isVisible())
      CloseNow();
  });
  Retranslate();
}

TFormFaultDiag::~TFormFaultDiag()
{
  timer_->stop();
}

void TFormFaultDiag::Retranslate()
{
  const QString port = app_.PortName();
  setWindowTitle(QString::fromStdString(
      FaultDiagnosisCaption(Tr(rs::faultdiag::rsdiagnose), port == QLatin1String("-") ? std::string() : port.toStdString())));
  Label1->setText(QTr(rs::faultdiag::rsmesswert));
  SetFittedText(Label3, QTr(rs::faultdiag::rsrelaisausgang));
  SetFittedText(Label10, QTr(rs::faultdiag::rsmeldeausgang));
  const ResourceString* texts[] = {&rs::faultdiag::rsgrenzwertmaxaktiv,    &rs::faultdiag::rsgrenzwertminaktiv,
                                   &rs::faultdiag::rsprimaerermesswertvod, &rs::faultdiag::rssekundaerermesswertf,
                                   &rs::faultdiag::rsausserhalbmessbereic, &rs::faultdiag::rsausserhalberweiterte,
                                   &rs::faultdiag::rsmesswertimne43fehler, &rs::faultdiag::rskonfigurationsfehler,
                                   &rs::faultdiag::rsgeraetefehleraustaus};
  for (std::size_t i = 0; i < lampTexts_.size(); ++i)
    SetFittedText(lampTexts_[i].second, QTr(*texts[i]));
  Label2->setText(QTr(rs::faultdiag::rsquittung));
  ButtonQuittung->setText(QTr(rs::faultdiag::rsquittieren));
  Label4->setText(firmwareText_.isEmpty() ? QTr(rs::faultdiag::rsfirmware) : firmwareText_);
  Button1->setText(QTr(rs::faultdiag::rsschliessen));
  ShowView();
}

QString TFormFaultDiag::LampName(const QLabel* lamp) { return lamp->property("picture").toString(); }

void TFormFaultDiag::showEvent(QShowEvent* event)
{
  state_ = FaultDiagnosisState{};
  closePending_ = false;
  everPolled_ = false;
  firmwareText_.clear();
  Retranslate();
  PlaceWindow(*this, ClientTopLeft(*this));
  timer_->start(kTickMs);
  QDialog::showEvent(event);
}

void TFormFaultDiag::hideEvent(QHideEvent* event)
{
  timer_->stop();
  QDialog::hideEvent(event);
}

void TFormFaultDiag::FaultDiagTimerTimer()
{
  timer_->stop();
  if (closePending_ || !isVisible())
    return;
  auto handle = [this](int step, const ResponseFrame& answer) { return HandleFaultDiagnosisResponse(step, answer, state_); };
  switch (FaultDiagnosisTimerTick(state_, ops_->Running())) {
  case PollTick::Missed:
    ops_->Cancel();
    ShowView();
    timer_->start(kTickMs);
    return;
  case PollTick::Identify:
    if (!ops_->StartDetect([this](bool answered, OperationEnd end) { Identified(answered, end); }))
      timer_->start(kTickMs);
    return;
  case PollTick::Poll:
    ops_->StartChain(StartFaultDiagnosisPoll(state_), handle, [this](OperationEnd end, ChainResult) { PollEnded(end); });
    timer_->start(kTickMs);
    return;
  }
}

void TFormFaultDiag::Identified(bool answered, OperationEnd end)
{
  if (closePending_ || !isVisible())
    return; // closed meanwhile
  if (end == OperationEnd::PortFailed) {
    CloseNow(); // the link has told the user why
    return;
  }
  if (!answered) {
    if (!everPolled_) {
      ShowMessage(this, QTr(rs::faultdiag::rsfehlercom));
      CloseNow();
      return;
    }
    // It answered before: keep showing that it no longer does, and keep asking.
    FaultDiagnosisLost(state_, DiagnosisFailure::NoAnswer);
    ShowView();
    timer_->start(kTickMs);
    return;
  }
  const DeviceIdentity identity = ops_->Identity();
  firmwareText_ = QString::fromStdString(DiagnosisFirmwareText(Tr(rs::faultdiag::rsfirmware), identity.FirmwareVersion));
  Label4->setText(firmwareText_);
  if (!IdentityMatches(Expected, identity)) {
    ShowMessage(this, QTr(rs::faultdiag::rsfehlerdiagunzulaessig));
    CloseNow();
    return;
  }
  ops_->StartChain(
      StartFaultDiagnosisSetup(state_),
      [this](int step, const ResponseFrame& answer) { return HandleFaultDiagnosisResponse(step, answer, state_); },
      [this](OperationEnd setupEnd, ChainResult) { PollEnded(setupEnd); });
  timer_->start(kTickMs);
}

void TFormFaultDiag::PollEnded(OperationEnd end)
{
  if (end == OperationEnd::PortFailed) {
    CloseNow();
    return;
  }
  if (end == OperationEnd::NoAnswer) // the master gave up on a request
    FaultDiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  if (state_.Reading)
    everPolled_ = true;
  if (state_.SimulationMode)
    app_.DeviceSimulating = *state_.SimulationMode != 0;
  ShowView();
}

void TFormFaultDiag::ShowView()
{
  state_.SimulationAnnounced = app_.DeviceSimulating;
  const FaultDiagnosisView view = MakeFaultDiagnosisView(state_, DecimalSeparator());
  SetWholeText(mwPrimary, QString::fromStdString(view.PrimaryText), kValuePointSize, kValueMinPointSize);
  QPalette panel = palette();
  if (view.Panel == DiagnosisPanel::Good)
    panel.setColor(QPalette::Window, ColourOf(kPanelGood));
  else if (view.Panel == DiagnosisPanel::Fault)
    panel.setColor(QPalette::Window, ColourOf(kPanelFault));
  else if (view.Panel == DiagnosisPanel::Simulation)
    panel.setColor(QPalette::Window, ColourOf(kPanelSimulation));
  Panel1->setPalette(panel);
  LabelBanner->setStyleSheet(BannerStyle(view.Banner));
  SetWholeText(LabelBanner, QString::fromStdString(view.BannerText), 9.0, 6.5);
  LabelBanner->setVisible(view.Banner != DiagnosisBanner::None);
  mwSecondary->setText(QString::fromStdString(view.SecondaryText));
  mwOut->setText(QTr(view.RelayText));
  mwOut1->setText(QTr(view.FaultOutputText));
  const FaultDiagnosisLamps& l = view.Lamps;
  SetLamp(LED_GWmax, l.GWmax);
  SetLamp(LED_GWmin, l.GWmin);
  SetLamp(LED_Primary, l.Primary);
  SetLamp(LED_Secondary, l.Secondary);
  SetLamp(LED_ErrRange, l.ErrRange);
  SetLamp(LED_ErrExtRange, l.ErrExtRange);
  SetLamp(LED_ErrNE43, l.ErrNE43);
  SetLamp(LED_ErrConf, l.ErrConf);
  SetLamp(LED_ErrDevice, l.ErrDevice);
  SetLamp(LED_Quittung, l.Quittung);
  SetLamp(LED_relais, l.Relais);
  SetLamp(LED_fault, l.Fault);
  for (QWidget* w : std::initializer_list<QWidget*>{LED_Quittung, Label2, ButtonQuittung})
    w->setVisible(view.AcknowledgeVisible);
}

void TFormFaultDiag::ButtonQuittungClick() { state_.AcknowledgePressed = true; }

void TFormFaultDiag::Button1Click() { reject(); }

void TFormFaultDiag::reject()
{
  if (closePending_)
    return;
  timer_->stop();
  closePending_ = true;
  ops_->Cancel();
  ops_->WhenIdle(kCloseBoundMs, [this] { CloseNow(); });
}

void TFormFaultDiag::CloseNow()
{
  timer_->stop();
  closePending_ = false;
  QDialog::reject();
}

} // namespace parmix
