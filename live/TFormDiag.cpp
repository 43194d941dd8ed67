#include "TFormDiag.h"

#include "DiagnosisLabelText.h"
#include "DiagnosisTrend.h"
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
#include <QSaveFile>
#include <QScreen>

namespace parmix {
namespace {


QColor ColourOf(const PanelRgb& rgb) { return QColor(rgb.Red, rgb.Green, rgb.Blue); }

constexpr qreal kValuePointSize = 32.0;
constexpr qreal kValueMinPointSize = 12.0;
constexpr qreal kBannerPointSize = 9.0;
constexpr qreal kBannerMinPointSize = 6.5;

// The banner's look: the link's trouble in red, a simulation in the panel's amber.
QString BannerStyle(DiagnosisBanner banner)
{
  if (banner == DiagnosisBanner::Simulation)
    return QStringLiteral("background: rgb(250, 224, 140); color: rgb(90, 60, 0); font-weight: bold;");
  return QStringLiteral("background: rgb(180, 0, 0); color: white; font-weight: bold;");
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  return label;
}

} // namespace

TFormDiag::TFormDiag(AppState& state, QWidget* parent)
    : QDialog(parent), app_(state), ops_(std::make_unique<LiveOperations>(state.Session, state.Link.clock())),
      timer_(state.Link.clock().createTimer([this] { DiagTimerTimer(); }))
{
  setObjectName(QStringLiteral("FormDiag"));
  // fixed border, only the close box
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kDesignWidth, kDesignHeight + kTrendHeight);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 304, 128);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  Label1 = MakeLabel(Panel1, "Label1", QRect(8, 4, 288, 16));
  mwTemp = MakeLabel(Panel1, "mwTemp", QRect(8, 18, 288, 50));
  QFont big = mwTemp->font();
  big.setPointSize(32);
  big.setBold(true);
  big.setStretch(QFont::SemiCondensed);
  mwTemp->setFont(big);
  Label2 = MakeLabel(Panel1, "Label2", QRect(8, 70, 130, 16));
  mwVergl = MakeLabel(Panel1, "mwVergl", QRect(140, 70, 156, 16));
  Label3 = MakeLabel(Panel1, "Label3", QRect(8, 88, 288, 16));
  mwOut = MakeLabel(Panel1, "mwOut", QRect(8, 104, 288, 20));
  QFont bold = mwOut->font();
  bold.setBold(true);
  mwOut->setFont(bold);
  mwVergl->setFont(bold);

  // The lamps, each with its text.
  struct Row {
    QLabel** lamp;
    const char* lampName;
    QLabel** label;
    const char* labelName;
  };
  const Row rows[] = {{&LEDrangeout, "LEDrangeout", &Label9, "Label9"},
                      {&LEDsensorbruch, "LEDsensorbruch", &Label7, "Label7"},
                      {&LEDparaRange, "LEDparaRange", &Label5, "Label5"},
                      {&LEDparaInput, "LEDparaInput", &Label6, "Label6"},
                      {&LEDdeviceError, "LEDdeviceError", &Label8, "Label8"}};
  LabelBanner = MakeLabel(this, "LabelBanner", QRect(8, 140, 304, 22));
  LabelBanner->setAlignment(Qt::AlignCenter);
  LabelBanner->hide();
  int y = 168;
  for (const Row& row : rows) {
    *row.lamp = MakeLabel(this, row.lampName, QRect(10, y, 16, 16));
    *row.label = MakeLabel(this, row.labelName, QRect(32, y - 1, 282, 18));
    y += 19;
  }
  Label4 = MakeLabel(this, "Label4", QRect(10, 265, 302, 18));
  ButtonExport = new QPushButton(this);
  ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
  ButtonExport->setGeometry(8, 289, 132, 25);
  ButtonExport->setAutoDefault(false);
  connect(ButtonExport, &QPushButton::clicked, this, &TFormDiag::ButtonExportClick);
  ButtonTrend = new QPushButton(this);
  ButtonTrend->setObjectName(QStringLiteral("ButtonTrend"));
  ButtonTrend->setGeometry(144, 289, 74, 25);
  ButtonTrend->setCheckable(true);
  ButtonTrend->setChecked(true);
  ButtonTrend->setAutoDefault(false);
  connect(ButtonTrend, &QPushButton::clicked, this, &TFormDiag::ButtonTrendClick);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(222, 289, 90, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormDiag::Button1Click);

  // The trend below the Part's controls; it folds away.
  trendRule_ = new QFrame(this);
  trendRule_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  trendRule_->setGeometry(8, kDesignHeight + 1, 304, 2);
  trend_ = new DiagnosisTrend(this);
  trend_->setGeometry(4, kDesignHeight + 4, 312, kTrendHeight - 8);
  // A port that broke down is reported once by the link; polling it again would only repeat that.
  connect(&state.Link, &ModbusLink::portError, this, [this] {
    if (isVisible())
      CloseNow();
  });

  Retranslate();
}

TFormDiag::~TFormDiag()
{
  timer_->stop();
}

void TFormDiag::SetDeviceKind(DeviceKind kind)
{
  Expected = ExpectedIdentityOf(kind);
  HelpFolder = HelpFolderOf(kind);
}

void TFormDiag::Retranslate()
{
  setWindowTitle(QTr(rs::diag::rsdiagnose) + QStringLiteral(" -") + PortStatusText(app_));
  Label1->setText(QTr(rs::diag::rstemperatur));
  Label2->setText(QTr(rs::diag::rsvergleichsstelle));
  Label3->setText(QTr(rs::diag::rsausgang));
  SetFittedText(Label9, QTr(rs::diag::rsmesswertausserhalbde));
  SetFittedText(Label7, QTr(rs::diag::rssensorbrucherkannt));
  SetFittedText(Label5, QTr(rs::diag::rsmessbereichsanfangen));
  SetFittedText(Label6, QTr(rs::diag::rssensortypoderanschlu));
  SetFittedText(Label8, QTr(rs::diag::rsgeraetefehleraustaus));
  Label4->setText(firmwareText_.isEmpty() ? QTr(rs::diag::rsfirmware) : firmwareText_);
  Button1->setText(QTr(rs::diag::rsschliessen));
  ButtonExport->setText(QTr(rs::trend::rsexportcsv));
  ButtonTrend->setText(QTr(rs::trend::rstrend));
  trend_->Retranslate();
  SetHelpKeyword(this, LiveHelpKeyword(HelpFolder, QStringLiteral("diagnostic.html")));
}

bool TFormDiag::DiagTimerActive() const { return timer_->isActive(); }

void TFormDiag::StartTimer(int tag)
{
  tag_ = tag;
  timer_->start(kTickMs);
}

void TFormDiag::showEvent(QShowEvent* event)
{
  state_ = DiagnosisState{};
  samples_.clear();
  trend_->Clear();
  everPolled_ = false;
  closePending_ = false;
  pollStartUs_ = -1;
  firmwareText_.clear();
  Button1->setEnabled(true);
  Retranslate();
  const QString port = app_.PortName();
  SetWholeText(mwTemp, port != QLatin1String("-") && !port.isEmpty() ? QLatin1Char('(') + port + QLatin1Char(')') : QString(),
               kValuePointSize, kValueMinPointSize);
  mwVergl->clear();
  mwOut->clear();
  Label2->setVisible(app_.SelvikMode);
  mwVergl->setVisible(app_.SelvikMode);
  for (QLabel* lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
    SetLamp(lamp, false, false);
  Panel1->setPalette(palette());
  LabelBanner->hide();
  ButtonExport->setEnabled(false);
  if (const QScreen* shownOn = screen())
    FitTo(shownOn->availableGeometry());
  PlaceWindow(*this, ClientTopLeft(*this));
  StartTimer(kTagIdentify);
  ShowView();
  QDialog::showEvent(event);
}

void TFormDiag::FitTo(const QRect& available)
{
  trendFits_ = available.isEmpty() ||
               (available.height() >= kDesignHeight + kTrendHeight + kFrameAllowance && available.width() >= kDesignWidth + kFrameAllowance);
  ButtonTrend->setEnabled(trendFits_);
  SetTrendShown(trendWanted_ && trendFits_);
}

void TFormDiag::ButtonTrendClick()
{
  trendWanted_ = ButtonTrend->isChecked();
  SetTrendShown(trendWanted_ && trendFits_);
}

void TFormDiag::SetTrendShown(bool shown)
{
  trendShown_ = shown;
  ButtonTrend->setChecked(shown);
  trend_->setVisible(shown);
  trendRule_->setVisible(shown);
  setFixedSize(kDesignWidth, kDesignHeight + (shown ? kTrendHeight : 0));
}

void TFormDiag::hideEvent(QHideEvent* event)
{
  timer_->stop();
  HelpFolder.clear();
  QDialog::hideEvent(event);
}

void TFormDiag::DiagTimerTimer()
{
  timer_->stop();
  if (closePending_ || !isVisible())
    return;
  switch (DiagnosisTimerTick(state_, ops_->Running())) {
  case PollTick::Missed:
    // The previous request is still unanswered: let it go; the next tick identifies again.
    ops_->Cancel();
    ShowView();
    StartTimer(kTagIdentify);
    return;
  case PollTick::Identify:
    tag_ = kTagIdentify;
    // The timer stays off until the identity read has ended.
    if (!ops_->StartDetect([this](bool answered, OperationEnd end) { Identified(answered, end); }))
      StartTimer(kTagIdentify);
    return;
  case PollTick::Poll:
    ops_->StartChain(
        StartDiagnosisPoll(), [this](int step, const ResponseFrame& answer) { return HandleDiagnosisResponse(step, answer, state_); },
        [this](OperationEnd end, ChainResult) { PollEnded(end); });
    StartTimer(kTagPoll);
    return;
  }
}

void TFormDiag::Identified(bool answered, OperationEnd end)
{
  if (closePending_ || !isVisible())
    return; // closed meanwhile
  if (end == OperationEnd::PortFailed) {
    // The port is gone: the link has told the user why; asking again would only repeat that.
    CloseNow();
    return;
  }
  if (!answered) {
    if (!everPolled_) {
      ShowMessage(this, QTr(rs::diag::rsfehlercom));
      CloseNow();
      return;
    }
    // The device answered before: keep showing that it no longer does, and keep asking.
    DiagnosisLost(state_, DiagnosisFailure::NoAnswer);
    ShowView();
    StartTimer(kTagIdentify);
    return;
  }
  const DeviceIdentity identity = ops_->Identity();
  firmwareText_ = QString::fromStdString(DiagnosisFirmwareText(Tr(rs::diag::rsfirmware), identity.FirmwareVersion));
  Label4->setText(firmwareText_);
  if (!IdentityMatches(Expected, identity)) {
    ShowMessage(this, QTr(rs::diag::rsfehlerdiagunzulaessig));
    CloseNow();
    return;
  }
  ops_->StartChain(
      StartDiagnosisSetup(state_, identity),
      [this](int step, const ResponseFrame& answer) { return HandleDiagnosisResponse(step, answer, state_); },
      [this](OperationEnd pollEnd, ChainResult) { PollEnded(pollEnd); });
  StartTimer(kTagPoll);
}

void TFormDiag::PollEnded(OperationEnd end)
{
  if (end == OperationEnd::PortFailed) {
    CloseNow();
    return;
  }
  if (end == OperationEnd::NoAnswer) // the master gave up on a request
    DiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  if (state_.SimulationMode) // the device's own word; the other windows follow it
    app_.DeviceSimulating = *state_.SimulationMode != 0;
  const std::int64_t nowUs = app_.Link.clock().nowUs();
  if (pollStartUs_ < 0)
    pollStartUs_ = nowUs;
  const double seconds = static_cast<double>(nowUs - pollStartUs_) / 1e6;
  if (const std::optional<DiagnosisSample> sample = SampleOf(state_, static_cast<TempUnit>(app_.TempUnit), seconds)) {
    everPolled_ = true;
    samples_.push_back(*sample);
    trend_->AddSample(*sample);
  }
  ShowView();
}

void TFormDiag::ShowView()
{
  state_.SimulationAnnounced = app_.DeviceSimulating;
  DiagnosisDisplay display;
  display.Unit = static_cast<TempUnit>(app_.TempUnit);
  display.DecimalSeparator = DecimalSeparator();
  display.SelvikMode = app_.SelvikMode;
  display.ErrorOutText = Tr(rs::diag::rserrorout);
  const DiagnosisView view = MakeDiagnosisView(state_, display);
  // Until the first poll has brought values the port name of the opening stays.
  const bool opening = !everPolled_ && state_.Failure == DiagnosisFailure::None && !state_.Reading;
  if (!opening) {
    SetWholeText(mwTemp, QString::fromStdString(view.MeasuredText), kValuePointSize, kValueMinPointSize);
    mwVergl->setText(QString::fromStdString(view.ColdJunctionText));
    mwOut->setText(QString::fromStdString(view.OutputText));
  }
  QPalette panel = palette();
  if (view.Panel == DiagnosisPanel::Good)
    panel.setColor(QPalette::Window, ColourOf(kPanelGood));
  else if (view.Panel == DiagnosisPanel::Fault)
    panel.setColor(QPalette::Window, ColourOf(kPanelFault));
  else if (view.Panel == DiagnosisPanel::Simulation)
    panel.setColor(QPalette::Window, ColourOf(kPanelSimulation));
  Panel1->setPalette(panel);
  SetLamp(LEDrangeout, view.Lamps.RangeOut, view.LampsKnown);
  SetLamp(LEDsensorbruch, view.Lamps.SensorBreak, view.LampsKnown);
  SetLamp(LEDparaRange, view.Lamps.ParaRange, view.LampsKnown);
  SetLamp(LEDparaInput, view.Lamps.ParaInput, view.LampsKnown);
  SetLamp(LEDdeviceError, view.Lamps.DeviceError, view.LampsKnown);
  LabelBanner->setStyleSheet(BannerStyle(view.Banner));
  SetWholeText(LabelBanner, QString::fromStdString(view.BannerText), kBannerPointSize, kBannerMinPointSize);
  LabelBanner->setVisible(view.Banner != DiagnosisBanner::None);
  ButtonExport->setEnabled(!samples_.empty());
}

void TFormDiag::SetLamp(QLabel* lamp, bool lit, bool known)
{
  const std::string_view name = !known ? kLedUnknown : lit ? kLedRed : kLedOff;
  lamp->setPixmap(LampPicture(name));
  lamp->setProperty("picture", QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

QString TFormDiag::LampName(const QLabel* lamp) { return lamp->property("picture").toString(); }

void TFormDiag::Button1Click() { reject(); }

void TFormDiag::reject()
{
  if (closePending_)
    return;
  timer_->stop();
  if (!ops_->Running()) {
    QDialog::reject();
    return;
  }
  // Stop polling; close once the request in flight has ended (or after the bound).
  closePending_ = true;
  Button1->setEnabled(false);
  ops_->Cancel();
  ops_->WhenIdle(kCloseBoundMs, [this] { CloseNow(); });
}

void TFormDiag::CloseNow()
{
  timer_->stop();
  closePending_ = false;
  QDialog::reject();
}

void TFormDiag::ButtonExportClick()
{
  if (samples_.empty()) {
    ShowMessage(this, QTr(rs::trend::rskeinewerte));
    return;
  }
  FileDialogRequest request;
  request.Caption = QTr(rs::trend::rsexportcsv).remove(QStringLiteral(" ...")).trimmed();
  request.Folder = StartFolderOf(QString());
  request.FileName = QStringLiteral("diagnose.csv");
  request.Filter = QTr(rs::trend::rscsvfilter);
  request.DefaultSuffix = QStringLiteral("csv");
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty())
    return;
  std::string text = DiagnosisCsvHeader() + "\n";
  for (const DiagnosisSample& sample : samples_)
    text += DiagnosisCsvLine(sample) + "\n";
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    ShowMessage(this, FormatText(QTr(rs::trend::rscsvfehler), {fileName}) + QLatin1Char('\n') + file.errorString());
  }
}

int ShowDiagnosis(AppState& state, DeviceKind kind, QWidget* parent)
{
  // Created when it is opened, so a program that never shows it never builds its chart.
  auto form = std::make_unique<TFormDiag>(state, parent);
  form->SetDeviceKind(kind);
  if (parent != nullptr) { // centred on the device window that opens it, kept on its screen
    if (const QScreen* screen = parent->screen())
      form->FitTo(screen->availableGeometry());
    PlaceWindow(*form, parent->geometry().center() - form->rect().center());
  }
  return form->exec();
}

} // namespace parmix
