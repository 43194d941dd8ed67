/*
 * Runs the teach-in window for a potentiometer input. After admission it starts teach-in on the
 * device, then polls on a timer and shows the live value and the two end points. The set button
 * captures an end point, and Save writes both points and copies the range into the program's
 * parameters. Every answer goes through Handle into state_; MakeTeachInView turns state_ into
 * texts, colours and enabled flags, which ShowView and Retranslate apply. Every way out passes
 * through EndAndClose, which sends the end command when state_.EndOnClose is set and closes once
 * the chains are idle or the bound has passed.
 */
#include "TTeachInForm.h"

#include "HelpSystem.h"
#include "LiveWindowTexts.h"
#include "StatusColour.h"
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

// Green marks an end point that differs from the one the device had.
const QColor kChanged(0, 255, 0); // an end point changed: green, the panel unchanged in the window's colours
constexpr int kLivePointSize = 32;
constexpr int kStatePointSize = 18;

// Labels are centred; a pointSize of 0 keeps the parent's font.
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

void ShowChanged(QLabel* panel, bool changed)
{
  if (changed)
    ShowStatusColour(panel, kChanged);
  else
    ShowWindowColours(panel);
  // The flag is also stored as a property, so PanelGreen can read it without inspecting colours.
  panel->setProperty("green", changed);
}

QLabel* MakePanel(QWidget* parent, const char* name, const QRect& geometry, int pointSize)
{
  QLabel* panel = MakeLabel(parent, name, geometry, pointSize, true);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The label must fill its background, or the status colour would not show.
  panel->setAutoFillBackground(true);
  return panel;
}


} // namespace

TTeachInForm::TTeachInForm(AppState& state, QWidget* parent)
    : LiveWindow(state, parent, "TeachInForm", kDesignWidth, kDesignHeight, rs::teachin::rsfehlercom)
{
  // The expected identity is fixed to the universal device; no opener sets it.
  Expected = ExpectedIdentityOf(DeviceKind::Universal);

  Label5 = MakeLabel(this, "Label5", QRect(0, 4, kDesignWidth, 30), 17, true);
  Label1 = MakeLabel(this, "Label1", QRect(0, 34, kDesignWidth, 22), 13, true);
  // This is the default sensor name until SetSensorName replaces it.
  Label1->setText(QStringLiteral("Potentiometer"));
  Panel3 = MakePanel(this, "Panel3", QRect(34, 60, 221, 58), kLivePointSize);
  ShowStatusColour(Panel3, LivePanelColour(TeachInLive::Waiting));
  Panel1 = MakePanel(this, "Panel1", QRect(14, 130, 96, 32), 12);
  Panel2 = MakePanel(this, "Panel2", QRect(179, 130, 96, 32), 12);
  ShowChanged(Panel1, false);
  ShowChanged(Panel2, false);
  Label2 = MakeLabel(this, "Label2", QRect(14, 164, 96, 16));
  Label3 = MakeLabel(this, "Label3", QRect(179, 164, 96, 16));
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(119, 124, 50, 50);
  // As the default button, set is what Enter presses; the other two buttons have auto-default off,
  // so they never take that role when focused.
  BitBtn1->setDefault(true);
  Label4 = MakeLabel(this, "Label4", QRect(6, 182, kDesignWidth - 12, 36));
  Label4->setWordWrap(true);
  Button1 = new QPushButton(this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(40, 224, 100, 26);
  // Save starts disabled; ShowView enables it once the view allows saving.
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
  ShowView();
  // Both ShowView and Retranslate read state_, so all widgets must exist before these calls.
  Retranslate();
}

void TTeachInForm::SetSensorName(const QString& name) { Label1->setText(name); }

void TTeachInForm::Retranslate()
{
  // The mode label and the set button's caption depend on state_, so a change of language rebuilds
  // the view.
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
    // Converts the shared panel colour into a QColor.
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
    // The font shrinks by 0.5 pt, from 18 pt down to 7 pt at the least, until the text fits the
    // panel's inner width minus 8 px; a fit at 16 pt takes four steps.
    while (size > 7 && QFontMetricsF(font).horizontalAdvance(text) > Panel3->contentsRect().width() - 8) {
      size -= 0.5;
      font.setPointSizeF(size);
    }
  } else {
    text = QString::fromStdString(view.LiveText);
    // A number always uses the fixed 32 pt font.
    font.setPointSize(kLivePointSize);
  }
  Panel3->setFont(font);
  Panel3->setText(text);
  ShowStatusColour(Panel3, LivePanelColour(view.Live));
}

bool TTeachInForm::PanelGreen(const QFrame* panel) { return panel->property("green").toBool(); }

void TTeachInForm::showEvent(QShowEvent* event)
{
  // The window opens 20 px right of and below the parent window's client top-left.
  if (parentWidget() != nullptr)
    PlaceWindow(*this, ClientTopLeft(*parentWidget()->window()) + QPoint(20, 20));
  // Each opening starts from a fresh state.
  state_ = TeachInState{};
  life_.Open();
  Retranslate();
  ShowView();
  QDialog::showEvent(event);
}

ChainAction TTeachInForm::Handle(int step, const ResponseFrame& answer) { return HandleTeachInResponse(step, answer, state_); }

void TTeachInForm::TeachTimerTimer(int tag)
{
  if (tag == LiveWindowLife::kTagIdentify) {
    life_.Identify();
    return;
  }
  // A poll still running (or a command in the queue) is not doubled; the next tick tries again.
  if (!Operations().Running())
    Operations().StartChain(StartTeachInPoll(), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                            [this](OperationEnd end, ChainResult result) { PollEnded(end, result); });
  life_.StartTimer(kTagPoll, kPollMs);
}

void TTeachInForm::PollEnded(OperationEnd end, ChainResult result)
{
  // Fail with nullptr also clears EndOnClose, so no end command is sent to a gone port.
  if (end == OperationEnd::PortFailed) {
    Fail(nullptr); // the port is gone (the link has told the user): nothing more can reach the device
    return;
  }
  // A cancelled poll leaves state_ untouched.
  if (end == OperationEnd::Cancelled)
    return;
  // A failed poll is recorded too, which lets the view grey the end points it could not confirm.
  TakeTeachInPollEnd(state_, end == OperationEnd::Completed && result == ChainResult::Done);
  if (const std::optional<bool> simulating = TeachInSeesSimulation(state_))
    app_.DeviceSimulating = *simulating;
  ShowView();
}

const ResourceString* TTeachInForm::Admit(const DeviceIdentity& identity)
{
  // Admission also refuses when the opener did not offer teach-in.
  return TeachInRefusalText(CheckTeachInAdmission(Expected, identity, TeachInOffered));
}

void TTeachInForm::Admitted(const DeviceIdentity&)
{
  Operations().StartChain(StartTeachIn(state_), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                          [this](OperationEnd startEnd, ChainResult result) { Started(startEnd, result); });
}

void TTeachInForm::Started(OperationEnd end, ChainResult result)
{
  // The start chain can end after the window was closed or hidden.
  if (life_.Closing() || !isVisible())
    return; // closed meanwhile
  // A refusal by the sensor is checked before how the chain ended, so it gets its own message.
  if (state_.SensorRefused)
    Fail(&rs::teachin::rsfehlerteachnurpcbetrieb);
  else if (end == OperationEnd::PortFailed)
    Fail(nullptr);
  else if (end != OperationEnd::Completed || result != ChainResult::Done)
    Fail(&rs::teachin::rsfehlercom); // the close request still ends teach-in when command 1 may have reached the device
  else
    life_.StartTimer(kTagPoll, kFirstPollMs); // the first poll follows quickly
}

void TTeachInForm::Fail(const ResourceString* text)
{
  // Polling stops before the close begins.
  life_.StopTimer();
  if (text == nullptr)
    state_.EndOnClose = false; // the port is gone (the link has told the user)
  else
    ShowMessage(this, QTr(*text));
  EndAndClose(QDialog::Rejected);
}

void TTeachInForm::BitBtn1Click()
{
  // Only SetEnabled is read, so the decimal separator does not matter here.
  if (life_.Closing() || !MakeTeachInView(state_, '.').SetEnabled)
    return;
  const ChainAction command = PressTeachInSet(state_);
  ShowView();
  // Retranslate updates the caption and mode label that the press changed.
  Retranslate();
  Operations().StartChain(command, [this](int step, const ResponseFrame& a) { return Handle(step, a); }, {},
                          DeviceSession::WhenBusy::Queue);
}

void TTeachInForm::Button1Click()
{
  if (life_.Closing() || !TeachInSaveEnabled(state_))
    return;
  // From here ShowView disables both buttons and further clicks return at once.
  life_.BeginClosing(false); // closes once the device confirmed the end points
  Operations().StartChain(SaveTeachInEndPoints(), [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                          [this](OperationEnd end, ChainResult result) { Saved(end, result); }, DeviceSession::WhenBusy::Queue);
}

void TTeachInForm::Saved(OperationEnd end, ChainResult result)
{
  if (end != OperationEnd::Completed || result != ChainResult::Done) {
    // The device did not confirm: the record keeps its range, teach-in goes on.
    life_.StayOpen();
    if (end == OperationEnd::PortFailed) { // the link has told the user; nothing reaches the device
      Fail(nullptr);
      return;
    }
    ShowMessage(this, QTr(rs::teachin::rsfehlercom));
    // Teach-in goes on, so polling restarts.
    life_.StartTimer(kTagPoll, kPollMs);
    return;
  }
  // The device confirmed the points: the range goes into the program's parameters and the data is
  // marked as changed.
  TakeTeachInRange(state_, app_.DevParams);
  app_.DataChanged = true;
  emit rangeSaved(state_.MinPoint, state_.MaxPoint);
  // As above, StayOpen lets the following EndAndClose begin its own closing.
  life_.StayOpen();
  EndAndClose(QDialog::Accepted);
}

void TTeachInForm::Button2Click() { EndAndClose(QDialog::Rejected); }

// Esc and the close box take the same way as the cancel button.
void TTeachInForm::reject() { Button2Click(); }

void TTeachInForm::EndAndClose(int result)
{
  // A second close request returns here, so the end command is sent only once.
  if (!life_.BeginClosing(false))
    return;
  if (state_.EndOnClose)
    Operations().StartChain(EndTeachIn(), [this](int step, const ResponseFrame& a) { return Handle(step, a); }, {},
                            DeviceSession::WhenBusy::Queue);
  // Closes with the given result once the operations are idle, after kCloseBoundMs at the latest.
  life_.WhenIdle(kCloseBoundMs, [this, result] { CloseNow(result); });
}

void TTeachInForm::ShowView()
{
  const TeachInView view = MakeTeachInView(state_, DecimalSeparator());
  ShowLiveValue(view);
  Panel1->setText(QString::fromStdString(view.MinText));
  Panel2->setText(QString::fromStdString(view.MaxText));
  ShowChanged(Panel1, view.MinGreen);
  ShowChanged(Panel2, view.MaxGreen);
  // end points the last poll could not confirm are shown greyed
  Panel1->setEnabled(view.EndPointsCurrent);
  Panel2->setEnabled(view.EndPointsCurrent);
  // Both buttons stay disabled while the window is closing.
  Button1->setEnabled(view.SaveEnabled && !life_.Closing());
  BitBtn1->setEnabled(view.SetEnabled && !life_.Closing());
}

int ShowTeachIn(AppState& state, const QString& sensorName, bool teachInOffered, QWidget* parent)
{
  TTeachInForm form(state, parent);
  form.SetSensorName(sensorName);
  // Must be set before exec, because Admit reads it once the device has identified.
  form.TeachInOffered = teachInOffered;
  return form.exec();
}

} // namespace parmix
