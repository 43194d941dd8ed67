#include "TTeachInForm.h"

#include "HelpSystem.h"
#include "LiveOperations.h"
#include "LiveWindowTexts.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "i18n/Strings.h"
#include "live/DiagnosisView.h"

#include <QFontMetricsF>

#include <QLabel>
#include <QPushButton>

namespace parmix {
namespace {

const QColor kChanged(0, 255, 0);
const QColor kUnchanged(227, 227, 227); // the light 3-D colour
constexpr int kLivePointSize = 32;
constexpr int kStatePointSize = 18;

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, int pointSize = 0, bool bold = false)
{
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  if (pointSize > 0) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
  }
  return label;
}

void SetPanelColour(QLabel* panel, const QColor& colour)
{
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, colour);
  panel->setPalette(p);
  panel->setProperty("green", colour == kChanged);
}

QLabel* MakePanel(QWidget* parent, const char* name, const QRect& geometry, int pointSize, const QColor& colour)
{
  QLabel* panel = MakeLabel(parent, name, geometry, pointSize, true);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setAutoFillBackground(true);
  SetPanelColour(panel, colour);
  return panel;
}

} // namespace

TTeachInForm::TTeachInForm(AppState& state, QWidget* parent)
    : QDialog(parent), app_(state), ops_(std::make_unique<LiveOperations>(state.Session, state.Link.clock())),
      timer_(state.Link.clock().createTimer([this] { TeachTimerTimer(); }))
{
  setObjectName(QStringLiteral("TeachInForm"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kDesignWidth, kDesignHeight);
  Expected = ExpectedIdentityOf(DeviceKind::Universal);

  Label5 = MakeLabel(this, "Label5", QRect(0, 4, kDesignWidth, 30), 17, true);
  Label1 = MakeLabel(this, "Label1", QRect(0, 34, kDesignWidth, 22), 13, true);
  Label1->setText(QStringLiteral("Potentiometer"));
  Panel3 = MakePanel(this, "Panel3", QRect(34, 60, 221, 58), kLivePointSize, LivePanelColour(TeachInLive::Waiting));
  Panel1 = MakePanel(this, "Panel1", QRect(14, 130, 96, 32), 12, kUnchanged);
  Panel2 = MakePanel(this, "Panel2", QRect(179, 130, 96, 32), 12, kUnchanged);
  Label2 = MakeLabel(this, "Label2", QRect(14, 164, 96, 16));
  Label3 = MakeLabel(this, "Label3", QRect(179, 164, 96, 16));
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(119, 124, 50, 50);
  BitBtn1->setDefault(true);
  Label4 = MakeLabel(this, "Label4", QRect(6, 182, kDesignWidth - 12, 36));
  Label4->setWordWrap(true);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(40, 224, 100, 26);
  Button1->setEnabled(false);
  Button1->setAutoDefault(false);
  Button2 = new QPushButton(this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(149, 224, 100, 26);
  Button2->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, &TTeachInForm::BitBtn1Click);
  connect(Button1, &QPushButton::clicked, this, &TTeachInForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TTeachInForm::Button2Click);
  SetHelpKeyword(this, QStringLiteral("HTML/kv73000/teach-in.html"));
  // A port that broke down is reported once by the link; nothing more reaches the device.
  connect(&state.Link, &ModbusLink::portError, this, [this] {
    if (!isVisible())
      return;
    state_.EndOnClose = false;
    EndAndClose(QDialog::Rejected);
  });
  ShowView();
  Retranslate();
}

TTeachInForm::~TTeachInForm() { timer_->stop(); }

void TTeachInForm::SetSensorName(const QString& name) { Label1->setText(name); }

void TTeachInForm::Retranslate()
{
  const TeachInView view = MakeTeachInView(state_, DecimalSeparator());
  setWindowTitle(QTr(rs::teachin::rsteachin));
  Label5->setText(QTr(rs::teachin::rsteachin));
  Label4->setText(QTr(view.ModeLabel));
  BitBtn1->setText(QTr(view.ButtonCaption));
  Button1->setText(QTr(rs::teachin::rsspeichern));
  Button2->setText(QTr(rs::teachin::rsabbrechen));
  Label2->setText(QTr(rs::teachin::rsmin));
  Label3->setText(QTr(rs::teachin::rsmax));
  ShowLiveValue(view);
}

QColor TTeachInForm::LivePanelColour(TeachInLive live)
{
  switch (live) {
  // the diagnosis window's colours, so a state looks the same in every live window
  case TeachInLive::NoAnswer:
  case TeachInLive::Invalid:
    return {kPanelFault.Red, kPanelFault.Green, kPanelFault.Blue};
  case TeachInLive::Simulated:
    return {kPanelSimulation.Red, kPanelSimulation.Green, kPanelSimulation.Blue};
  default:
    return {255, 255, 225}; // the info background
  }
}

// A number in the panel's large font; a state in words, as large as fits the panel.
void TTeachInForm::ShowLiveValue(const TeachInView& view)
{
  QFont font = Panel3->font();
  QString text;
  if (view.LiveStateText) {
    text = QTr(*view.LiveStateText);
    qreal size = kStatePointSize;
    font.setPointSizeF(size);
    while (size > 7 && QFontMetricsF(font).horizontalAdvance(text) > Panel3->contentsRect().width() - 8) {
      size -= 0.5;
      font.setPointSizeF(size);
    }
  } else {
    text = QString::fromStdString(view.LiveText);
    font.setPointSize(kLivePointSize);
  }
  Panel3->setFont(font);
  Panel3->setText(text);
  QPalette p = Panel3->palette();
  p.setColor(QPalette::Window, LivePanelColour(view.Live));
  Panel3->setPalette(p);
}

bool TTeachInForm::PanelGreen(const QFrame* panel) { return panel->property("green").toBool(); }

void TTeachInForm::StartTimer(int tag, int ms)
{
  tag_ = tag;
  timer_->start(ms);
}

void TTeachInForm::showEvent(QShowEvent* event)
{
  if (parentWidget() != nullptr)
    PlaceWindow(*this, ClientTopLeft(*parentWidget()->window()) + QPoint(20, 20));
  state_ = TeachInState{};
  closing_ = false;
  Retranslate();
  ShowView();
  StartTimer(kTagStart, kStartMs);
  QDialog::showEvent(event);
}

void TTeachInForm::hideEvent(QHideEvent* event)
{
  timer_->stop();
  QDialog::hideEvent(event);
}

ChainAction TTeachInForm::Handle(int step, const ResponseFrame& answer) { return HandleTeachInResponse(step, answer, state_); }

void TTeachInForm::TeachTimerTimer()
{
  timer_->stop();
  if (closing_)
    return;
  if (tag_ == kTagStart) {
    if (!ops_->StartDetect([this](bool answered, OperationEnd end) { Identified(answered, end); }))
      StartTimer(kTagStart, kStartMs);
    return;
  }
  // A poll still running (or a command in the queue) is not doubled; the next tick tries again.
  if (!ops_->Running())
    ops_->StartChain(StartTeachInPoll(), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                     [this](OperationEnd end, ChainResult result) { PollEnded(end, result); });
  StartTimer(kTagPoll, kPollMs);
}

void TTeachInForm::PollEnded(OperationEnd end, ChainResult result)
{
  if (end == OperationEnd::PortFailed) {
    // The port is gone (the link has told the user): nothing more can reach the device.
    state_.EndOnClose = false;
    EndAndClose(QDialog::Rejected);
    return;
  }
  if (end == OperationEnd::Cancelled)
    return;
  TakeTeachInPollEnd(state_, end == OperationEnd::Completed && result == ChainResult::Done);
  if (const std::optional<bool> simulating = TeachInSeesSimulation(state_))
    app_.DeviceSimulating = *simulating;
  ShowView();
}

void TTeachInForm::Identified(bool answered, OperationEnd end)
{
  if (closing_ || !isVisible())
    return; // closed meanwhile
  if (end == OperationEnd::PortFailed) {
    EndAndClose(QDialog::Rejected); // the link has told the user why
    return;
  }
  if (!answered) {
    Refuse(rs::teachin::rsfehlercom);
    return;
  }
  const TeachInAdmission admission = CheckTeachInAdmission(Expected, ops_->Identity(), TeachInOffered);
  if (const ResourceString* refusal = TeachInRefusalText(admission)) {
    Refuse(*refusal);
    return;
  }
  ops_->StartChain(StartTeachIn(state_), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                   [this](OperationEnd startEnd, ChainResult result) { Started(startEnd, result); });
}

void TTeachInForm::Started(OperationEnd end, ChainResult result)
{
  if (closing_ || !isVisible())
    return; // closed meanwhile
  if (state_.SensorRefused) {
    Refuse(rs::teachin::rsfehlerteachnurpcbetrieb);
    return;
  }
  if (end == OperationEnd::PortFailed) {
    state_.EndOnClose = false; // the port is gone (the link has told the user)
    EndAndClose(QDialog::Rejected);
    return;
  }
  if (end != OperationEnd::Completed || result != ChainResult::Done) {
    // The close request still ends teach-in when command 1 may have reached the device.
    ShowMessage(this, QTr(rs::teachin::rsfehlercom));
    EndAndClose(QDialog::Rejected);
    return;
  }
  StartTimer(kTagPoll, kFirstPollMs); // the first poll follows quickly
}

void TTeachInForm::Refuse(const ResourceString& text)
{
  timer_->stop();
  ShowMessage(this, QTr(text));
  EndAndClose(QDialog::Rejected);
}

void TTeachInForm::BitBtn1Click()
{
  if (closing_ || !MakeTeachInView(state_, '.').SetEnabled)
    return;
  const ChainAction command = PressTeachInSet(state_);
  ShowView();
  Retranslate();
  ops_->StartChain(command, [this](int step, const ResponseFrame& a) { return Handle(step, a); }, {},
                   DeviceSession::WhenBusy::Queue);
}

void TTeachInForm::Button1Click()
{
  if (closing_ || !TeachInSaveEnabled(state_))
    return;
  timer_->stop();
  closing_ = true;
  ops_->StartChain(SaveTeachInEndPoints(), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                   [this](OperationEnd end, ChainResult result) { Saved(end, result); }, DeviceSession::WhenBusy::Queue);
}

void TTeachInForm::Saved(OperationEnd end, ChainResult result)
{
  if (end != OperationEnd::Completed || result != ChainResult::Done) {
    // The device did not confirm: the record keeps its range, teach-in goes on.
    closing_ = false;
    if (end == OperationEnd::PortFailed) { // the link has told the user; nothing reaches the device
      state_.EndOnClose = false;
      EndAndClose(QDialog::Rejected);
      return;
    }
    ShowMessage(this, QTr(rs::teachin::rsfehlercom));
    StartTimer(kTagPoll, kPollMs);
    return;
  }
  TakeTeachInRange(state_, app_.DevParams);
  app_.DataChanged = true;
  emit rangeSaved(state_.MinPoint, state_.MaxPoint);
  closing_ = false;
  EndAndClose(QDialog::Accepted);
}

void TTeachInForm::Button2Click() { EndAndClose(QDialog::Rejected); }

void TTeachInForm::reject() { Button2Click(); }

void TTeachInForm::EndAndClose(int result)
{
  if (closing_)
    return;
  closing_ = true;
  timer_->stop();
  if (state_.EndOnClose)
    ops_->StartChain(EndTeachIn(), [this](int step, const ResponseFrame& a) { return Handle(step, a); }, {},
                     DeviceSession::WhenBusy::Queue);
  ops_->WhenIdle(kCloseBoundMs, [this, result] {
    closing_ = false;
    done(result);
  });
}

void TTeachInForm::ShowView()
{
  const TeachInView view = MakeTeachInView(state_, DecimalSeparator());
  ShowLiveValue(view);
  Panel1->setText(QString::fromStdString(view.MinText));
  Panel2->setText(QString::fromStdString(view.MaxText));
  SetPanelColour(Panel1, view.MinGreen ? kChanged : kUnchanged);
  SetPanelColour(Panel2, view.MaxGreen ? kChanged : kUnchanged);
  // end points the last poll could not confirm are shown greyed
  Panel1->setEnabled(view.EndPointsCurrent);
  Panel2->setEnabled(view.EndPointsCurrent);
  Button1->setEnabled(view.SaveEnabled && !closing_);
  BitBtn1->setEnabled(view.SetEnabled && !closing_);
}

int ShowTeachIn(AppState& state, const QString& sensorName, bool teachInOffered, QWidget* parent)
{
  TTeachInForm form(state, parent);
  form.SetSensorName(sensorName);
  form.TeachInOffered = teachInOffered;
  return form.exec();
}

} // namespace parmix
