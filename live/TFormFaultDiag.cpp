/*
 * Builds and drives the fault-diagnosis window on the same LiveWindow life as the diagnosis
 * window, without a trend or an export. The values, relay output and fault output sit in a
 * coloured panel, with nine status lamps and their texts on the right, and an acknowledgement row
 * that shows only when the view asks for it. After admission a setup chain runs and a poll timer
 * of kTickMs starts; each ended chain updates state_ and redraws through ShowView. The acknowledge
 * button only sets a flag in state_, which the next poll start receives.
 */
#include "TFormFaultDiag.h"

#include "DiagnosisLabelText.h"
#include "HelpSystem.h"
#include "LampPicture.h"
#include "LiveControls.h"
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

constexpr qreal kValuePointSize = 32.0;
constexpr qreal kValueMinPointSize = 12.0;

} // namespace

// A fixed size throughout; there is no trend to fold.
TFormFaultDiag::TFormFaultDiag(AppState& state, QWidget* parent)
    : LiveWindow(state, parent, "FormFaultDiag", kDesignWidth, kDesignHeight, rs::faultdiag::rsfehlercom)
{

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
  // The relay and fault-output lamps lie inside the panel, so their rows take on its colour.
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
  // The order matters: Retranslate pairs its text array with lampTexts_ by index.
  const Row rows[] = {{&LED_GWmax, "LED_GWmax"},     {&LED_GWmin, "LED_GWmin"},       {&LED_Primary, "LED_Primary"},
                      {&LED_Secondary, "LED_Secondary"}, {&LED_ErrRange, "LED_ErrRange"}, {&LED_ErrExtRange, "LED_ErrExtRange"},
                      {&LED_ErrNE43, "LED_ErrNE43"}, {&LED_ErrConf, "LED_ErrConf"},     {&LED_ErrDevice, "LED_ErrDevice"}};
  // Rows from y 12 in 20 px steps; the ninth sits at 172.
  int y = 12;
  for (const Row& row : rows) {
    *row.lamp = MakeLabel(this, row.name, QRect(292, y, 16, 16));
    // The text label has an empty object name and is reached only through lampTexts_.
    lampTexts_.emplace_back(*row.lamp, MakeLabel(this, "", QRect(314, y - 1, 240, 18)));
    y += 20;
  }
  LED_Quittung = MakeLabel(this, "LED_Quittung", QRect(10, 197, 16, 16));
  Label2 = MakeLabel(this, "Label2", QRect(32, 196, 120, 18));
  ButtonQuittung = new QPushButton(this);
  ButtonQuittung->setObjectName(QStringLiteral("ButtonQuittung"));
  ButtonQuittung->setGeometry(160, 193, 120, 25);
  connect(ButtonQuittung, &QPushButton::clicked, this, &TFormFaultDiag::ButtonQuittungClick);
  // Label4 and Button1 are placed from kDesignHeight and kDesignWidth, so they stay at the bottom
  // edge.
  Label4 = MakeLabel(this, "Label4", QRect(10, kDesignHeight - 26, 270, 18));
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(kDesignWidth - 98, kDesignHeight - 31, 90, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormFaultDiag::Button1Click);
  // hidden at design
  LED_Quittung->hide();
  Label2->hide();
  ButtonQuittung->hide();
  // One fixed help page in the common folder, whatever the device kind.
  SetHelpKeyword(this, QStringLiteral("HTML/common/faultdiag.html"));
  Retranslate();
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
  // The text array has nine entries, one per lamp row, in the same order.
  for (std::size_t i = 0; i < lampTexts_.size(); ++i)
    SetFittedText(lampTexts_[i].second, QTr(*texts[i]));
  Label2->setText(QTr(rs::faultdiag::rsquittung));
  ButtonQuittung->setText(QTr(rs::faultdiag::rsquittieren));
  Label4->setText(firmwareText_.isEmpty() ? QTr(rs::faultdiag::rsfirmware) : firmwareText_);
  Button1->setText(QTr(rs::faultdiag::rsschliessen));
  // Redraws the view as well, because the relay and fault-output texts are translated only when
  // they are shown.
  ShowView();
}

QString TFormFaultDiag::LampName(const QLabel* lamp) { return parmix::LampName(lamp); }

void TFormFaultDiag::showEvent(QShowEvent* event)
{
  state_ = FaultDiagnosisState{};
  everPolled_ = false;
  firmwareText_.clear();
  Retranslate();
  PlaceWindow(*this, ClientTopLeft(*this));
  life_.Open();
  // No ShowView here; Retranslate has already drawn the reset state.
  QDialog::showEvent(event);
}

void TFormFaultDiag::OnTimer(int) { FaultDiagTimerTimer(); }

void TFormFaultDiag::FaultDiagTimerTimer()
{
  // Like the diagnosis tick, except that the poll start reads state_.
  if (life_.FollowPollTick(FaultDiagnosisTimerTick(state_, Operations().Running()), kTickMs,
                           [this] { StartPoll(StartFaultDiagnosisPoll(state_)); }) == PollTick::Missed)
    ShowView();
}

const ResourceString* TFormFaultDiag::Admit(const DeviceIdentity& identity)
{
  firmwareText_ = QString::fromStdString(DiagnosisFirmwareText(Tr(rs::faultdiag::rsfirmware), identity.FirmwareVersion));
  Label4->setText(firmwareText_);
  return IdentityMatches(Expected, identity) ? nullptr : &rs::faultdiag::rsfehlerdiagunzulaessig;
}

// The setup does not use the identity.
void TFormFaultDiag::Admitted(const DeviceIdentity&)
{
  StartPoll(StartFaultDiagnosisSetup(state_));
  life_.StartTimer(LiveWindowLife::kTagPoll, kTickMs);
}

bool TFormFaultDiag::KeepAsking()
{
  if (!everPolled_)
    return false;
  // It answered before: keep showing that it no longer does, and keep asking.
  FaultDiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  ShowView();
  return true;
}

void TFormFaultDiag::StartPoll(ChainAction first)
{
  Operations().StartChain(
      std::move(first), [this](int step, const ResponseFrame& answer) { return HandleFaultDiagnosisResponse(step, answer, state_); },
      [this](OperationEnd end, ChainResult) { PollEnded(end); });
}

void TFormFaultDiag::PollEnded(OperationEnd end)
{
  if (end == OperationEnd::PortFailed) {
    Fail(nullptr);
    return;
  }
  if (end == OperationEnd::NoAnswer) // the master gave up on a request
    FaultDiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  // A poll that leaves a reading in state_ counts as answered, which lets KeepAsking go on asking.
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
  // Drawn on every update, even before the first poll.
  SetWholeText(mwPrimary, QString::fromStdString(view.PrimaryText), kValuePointSize, kValueMinPointSize);
  ShowPanel(Panel1, view.Panel);
  ShowBanner(LabelBanner, view.Banner, QString::fromStdString(view.BannerText));
  mwSecondary->setText(QString::fromStdString(view.SecondaryText));
  mwOut->setText(QTr(view.RelayText));
  mwOut1->setText(QTr(view.FaultOutputText));
  const FaultDiagnosisLamps& l = view.Lamps;
  ShowLamp(LED_GWmax, l.GWmax);
  ShowLamp(LED_GWmin, l.GWmin);
  ShowLamp(LED_Primary, l.Primary);
  ShowLamp(LED_Secondary, l.Secondary);
  ShowLamp(LED_ErrRange, l.ErrRange);
  ShowLamp(LED_ErrExtRange, l.ErrExtRange);
  ShowLamp(LED_ErrNE43, l.ErrNE43);
  ShowLamp(LED_ErrConf, l.ErrConf);
  ShowLamp(LED_ErrDevice, l.ErrDevice);
  ShowLamp(LED_Quittung, l.Quittung);
  ShowLamp(LED_relais, l.Relais);
  ShowLamp(LED_fault, l.Fault);
  // The acknowledgement lamp, its text and its button show or hide together.
  for (QWidget* w : std::initializer_list<QWidget*>{LED_Quittung, Label2, ButtonQuittung})
    w->setVisible(view.AcknowledgeVisible);
}

// Sends nothing itself; the next StartFaultDiagnosisPoll gets state_ with the flag set.
void TFormFaultDiag::ButtonQuittungClick() { state_.AcknowledgePressed = true; }

void TFormFaultDiag::Button1Click() { reject(); }

// Stops polling; closes once the request in flight has ended (or after the bound).
void TFormFaultDiag::reject() { CloseWhenIdle(kCloseBoundMs, true); }

} // namespace parmix
