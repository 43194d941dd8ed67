/*
 * Builds the diagnosis window's fixed layout, resets it on each showing and polls through
 * LiveWindowLife. An admitted identity starts a setup chain and a poll timer of kTickMs, and each
 * tick may start a poll chain whose responses fill state_. Each ended poll may add a timed sample
 * to samples_ and the trend, and ShowView turns state_ into texts, the panel colour, the lamps and
 * the banner. The trend folds away by shrinking the fixed window. The CSV export writes samples_
 * through QSaveFile.
 */
#include "TFormDiag.h"

#include "DiagnosisLabelText.h"
#include "DiagnosisTrend.h"
#include "HelpSystem.h"
#include "LampPicture.h"
#include "LiveControls.h"
#include "LiveWindowTexts.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "i18n/Strings.h"
#include "live/DiagnosisCsv.h"
#include "live/DiagnosisView.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>

#include <chrono>

namespace parmix {
namespace {

// Start and lower size handed to SetWholeText for the big value label.
constexpr qreal kValuePointSize = 32.0;
constexpr qreal kValueMinPointSize = 12.0;

} // namespace

TFormDiag::TFormDiag(AppState& state, QWidget* parent)
    : LiveWindow(state, parent, "FormDiag", kDesignWidth, kDesignHeight + kTrendHeight, rs::diag::rsfehlercom)
{

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(8, 8, 304, 128);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Needed so that the Window colour ShowPanel sets actually fills the panel.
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
  // The table's order is the top-to-bottom order of the rows. Each text sits 1 px higher and 2 px
  // taller than its 16 px lamp, so the two line up.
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
    // Rows at y 168, 187, 206, 225 and 244; the last ends at 260, above Label4 at 265.
    y += 19;
  }
  Label4 = MakeLabel(this, "Label4", QRect(10, 265, 302, 18));
  ButtonExport = new QPushButton(this);
  ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
  ButtonExport->setGeometry(8, 289, 132, 25);
  // Without this, a focused button could become the dialog's default and react to Enter.
  ButtonExport->setAutoDefault(false);
  connect(ButtonExport, &QPushButton::clicked, this, &TFormDiag::ButtonExportClick);
  ButtonTrend = new QPushButton(this);
  ButtonTrend->setObjectName(QStringLiteral("ButtonTrend"));
  ButtonTrend->setGeometry(144, 289, 74, 25);
  ButtonTrend->setCheckable(true);
  // Checked from the start, to match trendWanted_ being true at first.
  ButtonTrend->setChecked(true);
  ButtonTrend->setAutoDefault(false);
  connect(ButtonTrend, &QPushButton::clicked, this, &TFormDiag::ButtonTrendClick);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(222, 289, 90, 25);
  connect(Button1, &QPushButton::clicked, this, &TFormDiag::Button1Click);

  // The trend below the window's own controls; it folds away.
  trendRule_ = new QFrame(this);
  trendRule_->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  // The rule and the trend lie wholly below kDesignHeight, so shrinking the window to that height
  // cuts them off whole.
  trendRule_->setGeometry(8, kDesignHeight + 1, 304, 2);
  trend_ = new DiagnosisTrend(this);
  trend_->setGeometry(4, kDesignHeight + 4, 312, kTrendHeight - 8);
  // Last in the constructor, because it writes to every label and to trend_, which all exist only
  // from here on.
  Retranslate();
}

void TFormDiag::SetDeviceKind(DeviceKind kind)
{
  Expected = ExpectedIdentityOf(kind);
  // Only Retranslate reads HelpFolder, and showEvent calls Retranslate again, so setting it before
  // the showing is enough.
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
  // Once Admit has built the firmware text, retranslating keeps it rather than going back to the
  // bare caption.
  Label4->setText(firmwareText_.isEmpty() ? QTr(rs::diag::rsfirmware) : firmwareText_);
  Button1->setText(QTr(rs::diag::rsschliessen));
  ButtonExport->setText(QTr(rs::trend::rsexportcsv));
  ButtonTrend->setText(QTr(rs::trend::rstrend));
  trend_->Retranslate();
  SetHelpKeyword(this, LiveHelpKeyword(HelpFolder, QStringLiteral("diagnostic.html")));
}

void TFormDiag::showEvent(QShowEvent* event)
{
  // Everything from an earlier showing is dropped: values, samples, the trend's points, the time
  // base and the firmware text.
  state_ = DiagnosisState{};
  samples_.clear();
  trend_->Clear();
  everPolled_ = false;
  pollStartUs_ = -1;
  firmwareText_.clear();
  Button1->setEnabled(true);
  Retranslate();
  const QString port = app_.PortName();
  // Until the first values come, the value label shows the port in parentheses, or nothing when
  // there is no port.
  SetWholeText(mwTemp, port != QLatin1String("-") && !port.isEmpty() ? QLatin1Char('(') + port + QLatin1Char(')') : QString(),
               kValuePointSize, kValueMinPointSize);
  mwVergl->clear();
  mwOut->clear();
  // The cold-junction row appears only in SelvikMode.
  Label2->setVisible(app_.SelvikMode);
  mwVergl->setVisible(app_.SelvikMode);
  for (QLabel* lamp : {LEDrangeout, LEDsensorbruch, LEDparaRange, LEDparaInput, LEDdeviceError})
    SetLamp(lamp, false, false);
  Panel1->setPalette(palette());
  LabelBanner->hide();
  ButtonExport->setEnabled(false);
  // screen() can be null; then the trend's fit stays as it was.
  if (const QScreen* shownOn = screen())
    FitTo(shownOn->availableGeometry());
  PlaceWindow(*this, ClientTopLeft(*this));
  life_.Open();
  // Draws the state reset above, with the panel, lamps and banner included.
  ShowView();
  QDialog::showEvent(event);
}

void TFormDiag::FitTo(const QRect& available)
{
  // An empty area counts as fitting. Otherwise the height must be at least 322 + 210 + 40 = 572
  // and the width at least 320 + 40 = 360.
  trendFits_ = available.isEmpty() ||
               (available.height() >= kDesignHeight + kTrendHeight + kFrameAllowance && available.width() >= kDesignWidth + kFrameAllowance);
  ButtonTrend->setEnabled(trendFits_);
  // The user's choice is kept while the trend does not fit, so it comes back on a screen with
  // room.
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
  // Keeps the button's check in step with what is really shown.
  ButtonTrend->setChecked(shown);
  trend_->setVisible(shown);
  trendRule_->setVisible(shown);
  // 322 px high without the trend, 532 px with it.
  setFixedSize(kDesignWidth, kDesignHeight + (shown ? kTrendHeight : 0));
}

void TFormDiag::hideEvent(QHideEvent* event)
{
  // Cleared so that a later showing without SetDeviceKind uses the common help folder.
  HelpFolder.clear();
  LiveWindow::hideEvent(event);
}

void TFormDiag::OnTimer(int) { DiagTimerTimer(); }

void TFormDiag::DiagTimerTimer()
{
  // FollowPollTick weighs the tick from DiagnosisTimerTick against a running operation, and the
  // lambda starts the next poll. Only a Missed tick redraws here; a poll that runs redraws in
  // PollEnded.
  if (life_.FollowPollTick(DiagnosisTimerTick(state_, Operations().Running()), kTickMs,
                           [this] { StartPoll(StartDiagnosisPoll()); }) == PollTick::Missed)
    ShowView();
}

const ResourceString* TFormDiag::Admit(const DeviceIdentity& identity)
{
  // Built and shown even for a device that is refused.
  firmwareText_ = QString::fromStdString(DiagnosisFirmwareText(Tr(rs::diag::rsfirmware), identity.FirmwareVersion));
  Label4->setText(firmwareText_);
  // A null result admits the device; otherwise the returned text is the message the window fails
  // with.
  return IdentityMatches(Expected, identity) ? nullptr : &rs::diag::rsfehlerdiagunzulaessig;
}

void TFormDiag::Admitted(const DeviceIdentity& identity)
{
  // The setup chain gets the identity; the poll timer starts next to it.
  StartPoll(StartDiagnosisSetup(state_, identity));
  life_.StartTimer(kTagPoll, kTickMs);
}

bool TFormDiag::KeepAsking()
{
  // Before any values have come, returning false leaves a device that does not answer to
  // LiveWindowLife.
  if (!everPolled_)
    return false;
  // The device answered before: keep showing that it no longer does, and keep asking.
  DiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  ShowView();
  return true;
}

void TFormDiag::StartPoll(ChainAction first)
{
  Operations().StartChain(
      std::move(first), [this](int step, const ResponseFrame& answer) { return HandleDiagnosisResponse(step, answer, state_); },
      [this](OperationEnd end, ChainResult) { PollEnded(end); });
}

void TFormDiag::PollEnded(OperationEnd end)
{
  // A broken port shows no message here, since the link has already reported it.
  if (end == OperationEnd::PortFailed) {
    Fail(nullptr);
    return;
  }
  if (end == OperationEnd::NoAnswer) // the master gave up on a request
    DiagnosisLost(state_, DiagnosisFailure::NoAnswer);
  // SimulationMode is optional. Only a mode the device has reported changes the program-wide flag.
  if (state_.SimulationMode) // the device's own word; the other windows follow it
    app_.DeviceSimulating = *state_.SimulationMode != 0;
  const std::int64_t nowUs = app_.Link.clock().nowUs();
  // The first poll that ends sets time zero. For example, a poll ending 1.5 s later gives the
  // sample 1.5 seconds.
  if (pollStartUs_ < 0)
    pollStartUs_ = nowUs;
  const double seconds = static_cast<double>(nowUs - pollStartUs_) / 1e6;
  // SampleOf gives nothing while state_ holds no values. Only a real sample marks the window as
  // polled and enters the list and the trend.
  if (std::optional<DiagnosisSample> sample = SampleOf(state_, static_cast<TempUnit>(app_.TempUnit), seconds)) {
    everPolled_ = true;
    // Wall-clock time for the CSV, while the seconds come from the link's clock.
    sample->DateTime = IsoLocalDateTime(std::chrono::system_clock::now());
    samples_.push_back(*sample);
    trend_->AddSample(*sample);
  }
  ShowView();
}

void TFormDiag::ShowView()
{
  // Fed back from the program-wide flag, so a simulation announced by another window shows here
  // too.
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
  // The panel, lamps and banner follow the state even while opening.
  ShowPanel(Panel1, view.Panel);
  SetLamp(LEDrangeout, view.Lamps.RangeOut, view.LampsKnown);
  SetLamp(LEDsensorbruch, view.Lamps.SensorBreak, view.LampsKnown);
  SetLamp(LEDparaRange, view.Lamps.ParaRange, view.LampsKnown);
  SetLamp(LEDparaInput, view.Lamps.ParaInput, view.LampsKnown);
  SetLamp(LEDdeviceError, view.Lamps.DeviceError, view.LampsKnown);
  ShowBanner(LabelBanner, view.Banner, QString::fromStdString(view.BannerText));
  ButtonExport->setEnabled(!samples_.empty());
}

void TFormDiag::SetLamp(QLabel* lamp, bool lit, bool known)
{
  // Unknown when the lamps are not known, red when lit, off otherwise.
  ShowLamp(lamp, !known ? kLedUnknown : lit ? kLedRed : kLedOff);
}

QString TFormDiag::LampName(const QLabel* lamp) { return parmix::LampName(lamp); }

void TFormDiag::Button1Click() { reject(); }

void TFormDiag::reject()
{
  // Stop polling; close once the request in flight has ended (or after the bound).
  CloseWhenIdle(kCloseBoundMs, true);
  // The button stays disabled while the close waits, and stays enabled when the window closed at
  // once.
  Button1->setEnabled(!ClosePending());
}

void TFormDiag::ButtonExportClick()
{
  if (samples_.empty()) {
    ShowMessage(this, QTr(rs::trend::rskeinewerte));
    return;
  }
  FileDialogRequest request;
  // A dialog caption from the button text, without the " ..." and the '&' mnemonic.
  request.Caption = QTr(rs::trend::rsexportcsv).remove(QStringLiteral(" ...")).remove(QLatin1Char('&')).trimmed();
  request.Folder = StartFolderOf(QString());
  request.FileName = QStringLiteral("diagnose.csv");
  request.Filter = QTr(rs::trend::rscsvfilter);
  request.DefaultSuffix = QStringLiteral("csv");
  const QString fileName = AskSaveFileName(this, request);
  if (fileName.isEmpty())
    return;
  // The separators of the user's language, so that the spreadsheet opens it as it is.
  const DiagnosisCsv csv(CsvDialectOfLanguage(app_.Language.toStdString()));
  std::string text = csv.Head();
  for (const DiagnosisSample& sample : samples_)
    text += csv.Row(sample);
  QSaveFile file(fileName);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
  // short write leaves any earlier file as it was.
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
    // The window's centre goes on the parent's centre. For a parent centred at (500, 400) and a
    // 320×532 form, whose rect centre is (159, 265), the top-left is (341, 135).
    PlaceWindow(*form, parent->geometry().center() - form->rect().center());
  }
  // The dialog's result; CloseNow gives Rejected unless it is passed another value.
  return form->exec();
}

} // namespace parmix
