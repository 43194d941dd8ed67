/*
 * Runs the simulation window: it builds the controls, reads the device's simulation state when it
 * opens, writes a mode for each group-1 button and sends the value from the slider or number field
 * after a short delay. Every answer of every chain goes through Handle into state_. ShowView
 * repaints all controls from state_ and sets updating_, so its own setValue calls do not start
 * another send. readBack_ stays false until the opening read has completed, and until then the
 * buttons do nothing. Closing goes through reject, which may ask the user and then switch
 * simulation off within a bounded wait before CloseNow.
 */
#include "TSimulationForm.h"

#include "HelpSystem.h"
#include "LiveControls.h"
#include "LiveWindowTexts.h"
#include "SettingsStore.h"
#include "StatusColour.h"
#include "TextFormat.h"
#include "UserPrompts.h"
#include "WindowPlacement.h"
#include "i18n/Strings.h"
#include "live/DiagnosisView.h"
#include "live/SimulationView.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <cmath>

namespace parmix {
namespace {

// The buttons are 64 px square, so the 56 px glyph leaves a small margin.
constexpr int kButtonSize = 64;

// The glyph of a group-1 button: the direction (IN, OUT) above the unit, or a symbol.
// Drawn in the buttons' text colour, so it reads on the buttons of a light and of a dark theme.
QIcon ButtonGlyph(const QColor& ink, const QString& top, const QString& unit, bool sweep = false)
{
  // 56 x 56 matches the icon size that the constructor gives each button.
  QPixmap pixmap(56, 56);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ink, 2));
  // A sweep glyph ignores top and unit and draws only the trapezoid over a base line.
  if (sweep) {
    // the commissioning function's trapezoid sweep of the output
    const QPointF points[] = {{4, 44}, {18, 12}, {38, 12}, {52, 44}};
    p.drawPolyline(points, 4);
    p.drawLine(QPointF(2, 48), QPointF(54, 48));
    return QIcon(pixmap);
  }
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(12);
  p.setFont(font);
  p.drawText(QRect(0, 2, 56, 16), Qt::AlignCenter, top);
  // A unit longer than two characters, such as "OFF", gets 15 px so it fits the 56 px width; "mV"
  // or "°C" gets 20 px.
  font.setPixelSize(unit.size() > 2 ? 15 : 20);
  p.setFont(font);
  p.drawText(QRect(0, 18, 56, 34), Qt::AlignCenter, unit);
  return QIcon(pixmap);
}

} // namespace

TSimulationForm::TSimulationForm(AppState& state, QWidget* parent)
    : LiveWindow(state, parent, "SimulationForm", kDesignWidth, kDesignHeight, rs::simulation::rsfehlercom)
{

  Label1 = MakeLabel(this, "Label1", QRect(8, 6, 170, 24));
  QFont heading(QStringLiteral("Arial"));
  heading.setPointSize(12);
  heading.setBold(true);
  Label1->setFont(heading);
  LabelAktiv = MakeLabel(this, "LabelAktiv", QRect(184, 8, 148, 20));
  LabelAktiv->setAlignment(Qt::AlignCenter);
  LabelAktiv->setAutoFillBackground(true);
  // the diagnosis window's simulation colour, so the state looks the same in every live window
  ShowStatusColour(LabelAktiv, PanelColour(kPanelSimulation));
  LabelAktiv->setVisible(false);

  // Exclusive, so checking state_.Pressed in ShowView unchecks every other button of the group.
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  struct Spec {
    QToolButton** button;
    const char* name;
    SimulationButton role;
    QIcon glyph;
    int x;
    int y;
  };
  const QString in = QStringLiteral("IN");
  const QString out = QStringLiteral("OUT");
  // The colour is read once, at construction, from the palette the window has then.
  const QColor ink = palette().color(QPalette::ButtonText);
  // The five input buttons share position 78,36 and the two output buttons share 8,106; ShowView
  // shows only the one that fits the device.
  const Spec specs[] = {
      {&SpeedButtonOFF, "SpeedButtonOFF", SimulationButton::Off, ButtonGlyph(ink, QString(), QStringLiteral("OFF")), 8, 36},
      {&SpeedButtonINoC, "SpeedButtonINoC", SimulationButton::InputCelsius, ButtonGlyph(ink, in, QStringLiteral("°C")), 78, 36},
      {&SpeedButtonINoF, "SpeedButtonINoF", SimulationButton::InputFahrenheit, ButtonGlyph(ink, in, QStringLiteral("°F")), 78, 36},
      {&SpeedButtonINmV, "SpeedButtonINmV", SimulationButton::InputMillivolt, ButtonGlyph(ink, in, QStringLiteral("mV")), 78, 36},
      {&SpeedButtonINOhm, "SpeedButtonINOhm", SimulationButton::InputOhm, ButtonGlyph(ink, in, QStringLiteral("Ω")), 78, 36},
      {&SpeedButtonINPz, "SpeedButtonINPz", SimulationButton::InputPotentiometer, ButtonGlyph(ink, in, QStringLiteral("%")), 78, 36},
      {&SpeedButtonOUTmA, "SpeedButtonOUTmA", SimulationButton::OutputMilliampere, ButtonGlyph(ink, out, QStringLiteral("mA")), 8, 106},
      {&SpeedButtonOUTV, "SpeedButtonOUTV", SimulationButton::OutputVolt, ButtonGlyph(ink, out, QStringLiteral("V")), 8, 106},
      {&SpeedButtonTRAPEZ, "SpeedButtonTRAPEZ", SimulationButton::Sweep, ButtonGlyph(ink, QString(), QString(), true), 78, 106},
  };
  for (const Spec& spec : specs) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(spec.name));
    button->setGeometry(spec.x, spec.y, kButtonSize, kButtonSize);
    button->setCheckable(true);
    button->setIcon(spec.glyph);
    button->setIconSize(QSize(56, 56));
    group->addButton(button);
    // The role is copied so the lambda captures a value and does not refer to the loop's spec.
    const SimulationButton role = spec.role;
    connect(button, &QToolButton::clicked, this, [this, role] { SpeedButtonClick(role); });
    // ShowView and Button() find a button by its role through this map.
    buttons_[role] = button;
    *spec.button = button;
  }

  TrackBar1 = new QSlider(Qt::Vertical, this);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setGeometry(152, 36, 30, 170);
  // The slider works in positions 0 to 100; SliderPositionOf and ValueOfSliderPosition map them to
  // the value range of the current controls.
  TrackBar1->setRange(0, 100);
  TrackBar1->setTickPosition(QSlider::TicksBothSides);
  TrackBar1->setTickInterval(10);
  LabelEnd = MakeLabel(this, "LabelEnd", QRect(188, 36, 144, 18));
  LabelAnf = MakeLabel(this, "LabelAnf", QRect(188, 188, 144, 18));
  FloatSpinEdit1 = new QDoubleSpinBox(this);
  FloatSpinEdit1->setObjectName(QStringLiteral("FloatSpinEdit1"));
  FloatSpinEdit1->setGeometry(188, 108, 90, 26);
  FloatSpinEdit1->setDecimals(2);
  FloatSpinEdit1->setSingleStep(1.0);
  // Without keyboard tracking, valueChanged fires only when the edit is finished (Enter or loss of
  // focus), so a half-typed number is never sent.
  FloatSpinEdit1->setKeyboardTracking(false);
  LabelMWZ = MakeLabel(this, "LabelMWZ", QRect(282, 108, 50, 26));
  QFont unitFont(QStringLiteral("Arial"));
  unitFont.setBold(true);
  unitFont.setPointSize(11);
  LabelMWZ->setFont(unitFont);
  // The updating_ guard drops the changes that ShowView and the paired control make themselves,
  // which would otherwise echo back and forth.
  connect(TrackBar1, &QSlider::valueChanged, this, [this] {
    if (!updating_)
      TrackBar1Change();
  });
  connect(FloatSpinEdit1, &QDoubleSpinBox::valueChanged, this, [this] {
    if (!updating_)
      FloatSpinEdit1Change();
  });

  ButtonClose = new QPushButton(this);
  ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
  ButtonClose->setGeometry(232, 216, 100, 26);
  connect(ButtonClose, &QPushButton::clicked, this, &TSimulationForm::ButtonCloseClick);
  // Retranslate runs last because it sets texts on every control built above.
  Retranslate();
}

void TSimulationForm::SetDeviceKind(DeviceKind kind)
{
  // The opener must call this before exec, because Admit compares against Expected and Retranslate
  // builds the help keyword from HelpFolder.
  Expected = ExpectedIdentityOf(kind);
  HelpFolder = HelpFolderOf(kind);
}

void TSimulationForm::Retranslate()
{
  // The title carries the port's status text after the window's name.
  setWindowTitle(QTr(rs::simulation::rssimulation) + QStringLiteral(" -") + PortStatusText(app_));
  Label1->setText(QTr(rs::simulation::rssimulation));
  SetFittedText(LabelAktiv, QTr(rs::simulation::rssimulationaktiv));
  ButtonClose->setText(QTr(rs::simulation::rsschliessen));
  SpeedButtonOFF->setToolTip(QTr(rs::simulation::rssimulationenabschalt));
  SpeedButtonINoC->setToolTip(QTr(rs::simulation::rssimulationvonceingan));
  SpeedButtonINmV->setToolTip(QTr(rs::simulation::rssimulationvonmveinga));
  SpeedButtonINPz->setToolTip(QTr(rs::simulation::rssimulationvonpotiein));
  SpeedButtonOUTmA->setToolTip(QTr(rs::simulation::rssimulationvonmaausga));
  SpeedButtonOUTV->setToolTip(QTr(rs::simulation::rssimulationvonvausgan));
  SpeedButtonTRAPEZ->setToolTip(QTr(rs::simulation::rsinbetriebnahmefunkti));
  SetHelpKeyword(this, LiveHelpKeyword(HelpFolder, QStringLiteral("simulation.html")));
}

void TSimulationForm::showEvent(QShowEvent* event)
{
  // Both coordinates must be stored; otherwise the window keeps its default place.
  const std::optional<int> x = ReadSimX();
  const std::optional<int> y = ReadSimY();
  if (x && y)
    PlaceWindow(*this, QPoint(*x, *y)); // the inside where it was, kept on the screen
  Retranslate();
  // Each opening starts from an empty state and with readBack_ false, so the buttons wait for this
  // opening's read.
  state_ = SimulationState{};
  readBack_ = false;
  life_.Open();
  ShowView();
  QDialog::showEvent(event);
}

void TSimulationForm::hideEvent(QHideEvent* event)
{
  HelpFolder.clear();
  // The client top-left is stored, which is the same point PlaceWindow receives on the next show.
  const QPoint inside = ClientTopLeft(*this);
  WriteSimX(inside.x());
  WriteSimY(inside.y());
  LiveWindow::hideEvent(event);
}

// Every chain of this window uses this handler, so each answer updates the same state_.
ChainAction TSimulationForm::Handle(int step, const ResponseFrame& answer) { return HandleSimulationResponse(step, answer, state_); }

void TSimulationForm::SimTimerTimer(int tag)
{
  if (tag == LiveWindowLife::kTagIdentify) {
    life_.Identify();
    return;
  }
  if (tag == kTagSend) {
    // SendSimulationValue decides from state_ whether the value needs a write; only a Next result
    // starts a chain, queued behind any chain already running.
    const ChainAction send = SendSimulationValue(state_, static_cast<float>(FloatSpinEdit1->value()));
    if (send.Result == ChainResult::Next)
      Operations().StartChain(send, [this](int step, const ResponseFrame& a) { return Handle(step, a); }, {},
                              DeviceSession::WhenBusy::Queue);
  }
}

const ResourceString* TSimulationForm::Admit(const DeviceIdentity& identity)
{
  // nullptr admits the device; any other return is the refusal text.
  return IdentityMatches(Expected, identity) ? nullptr : &rs::simulation::rsfehlersimunzulaessig;
}

void TSimulationForm::Admitted(const DeviceIdentity& identity)
{
  // The opening read uses the program's temperature unit from AppState.
  Operations().StartChain(StartSimulationRead(state_, identity, static_cast<TempUnit>(app_.TempUnit)),
                          [this](int step, const ResponseFrame& a) { return Handle(step, a); },
                          [this](OperationEnd readEnd, ChainResult result) {
                            // Any end other than a completed chain with a Done result fails the
                            // window.
                            if (readEnd != OperationEnd::Completed || result != ChainResult::Done) {
                              // a broken port is reported by the link
                              Fail(readEnd == OperationEnd::PortFailed ? nullptr : &rs::simulation::rsfehlercom);
                              return;
                            }
                            // Only a successful read back unlocks the buttons.
                            readBack_ = true;
                            ShowView();
                          });
}

void TSimulationForm::SpeedButtonClick(SimulationButton button)
{
  if (life_.Closing() || !readBack_) {
    // ShowView checks state_.Pressed again, which undoes the click the user just made.
    ShowView(); // nothing to drive before the device's state is known
    return;
  }
  WriteMode(button);
  // Off and the sweep write only the mode; an input or output button also schedules the value, so
  // the value follows the new mode.
  if (IsInputButton(button) || IsOutputButton(button))
    ScheduleSend();
}

void TSimulationForm::WriteMode(SimulationButton button, bool forClosing)
{
  // The previous button is kept so that a switch-off the device did not confirm can be shown as it
  // was.
  const SimulationButton before = state_.Pressed;
  // PressSimulationButton updates state_ at once and returns the write, so ShowView shows the new
  // button before the device answers.
  const ChainAction write = PressSimulationButton(state_, button);
  ShowView();
  Operations().StartChain(
      write, [this](int step, const ResponseFrame& a) { return Handle(step, a); },
      [this, before, forClosing](OperationEnd end, ChainResult result) { ModeWriteEnded(before, forClosing, end, result); },
      DeviceSession::WhenBusy::Queue);
}

void TSimulationForm::ModeWriteEnded(SimulationButton before, bool forClosing, OperationEnd end, ChainResult result)
{
  const bool confirmed = end == OperationEnd::Completed && result == ChainResult::Done;
  if (forClosing) {
    // The closing wait judges the switch-off and reports it; a confirmation that comes after the
    // wait gave up still shows.
    switchOffEnd_ = end;
    // While the closing wait runs, state_ is left for SimulationConfirmedOff to judge; once the
    // wait is over, a late confirmation still shows Off.
    if (confirmed && !life_.Closing())
      state_.Pressed = SimulationButton::Off;
    ShowView();
    return;
  }
  // Only an unconfirmed switch-off is reverted; a failed write of another mode keeps the pressed
  // button shown.
  if (!confirmed && state_.RequestedMode == SimulationMode::Off && !life_.Closing()) {
    // The device did not confirm the switch-off: it may still simulate, so the window says so.
    state_.Pressed = before;
    ShowView();
    if (end != OperationEnd::PortFailed) // a broken port is reported by the link
      ShowMessage(this, QTr(rs::simulation::rsfehlercom));
    return;
  }
  ShowView();
}

void TSimulationForm::TrackBar1Change()
{
  const SimulationControls controls = SimulationControlsOf(state_, DecimalSeparator());
  updating_ = true;
  // Sets the number field to the slider's value; updating_ stops FloatSpinEdit1Change from firing
  // back.
  FloatSpinEdit1->setValue(static_cast<double>(ValueOfSliderPosition(controls.Minimum, controls.Maximum, TrackBar1->value())));
  updating_ = false;
  ScheduleSend();
}

void TSimulationForm::FloatSpinEdit1Change()
{
  const SimulationControls controls = SimulationControlsOf(state_, DecimalSeparator());
  updating_ = true;
  // The inverse of TrackBar1Change: the slider follows the typed value, under the same guard.
  TrackBar1->setValue(SliderPositionOf(controls.Minimum, controls.Maximum, static_cast<float>(FloatSpinEdit1->value())));
  updating_ = false;
  ScheduleSend();
}

// Only the last value of a quick slider movement is sent.
void TSimulationForm::ScheduleSend() { life_.StartTimer(kTagSend, kSendDelayMs); }

void TSimulationForm::ShowView()
{
  updating_ = true;
  // Only the input button that state_ selects stays visible, and the output pair is handled the
  // same way below.
  const SimulationButton shownIn = state_.InputButton;
  for (SimulationButton b : {SimulationButton::InputCelsius, SimulationButton::InputFahrenheit, SimulationButton::InputMillivolt,
                             SimulationButton::InputOhm, SimulationButton::InputPotentiometer})
    buttons_[b]->setVisible(b == shownIn);
  SpeedButtonOUTmA->setVisible(state_.OutputButton == SimulationButton::OutputMilliampere);
  SpeedButtonOUTV->setVisible(state_.OutputButton == SimulationButton::OutputVolt);
  buttons_[state_.Pressed]->setChecked(true);

  const SimulationControls controls = SimulationControlsOf(state_, DecimalSeparator());
  for (QWidget* w : std::initializer_list<QWidget*>{TrackBar1, FloatSpinEdit1, LabelMWZ, LabelAnf, LabelEnd})
    w->setVisible(controls.Visible);
  if (controls.Visible) {
    // The range is set before the value, so the spin box clamps the value to the current mode's
    // limits.
    FloatSpinEdit1->setRange(static_cast<double>(controls.Minimum), static_cast<double>(controls.Maximum));
    // the value shown is the last one the device was given (or read back), unless the user holds a newer one
    if (life_.Tag() != kTagSend)
      FloatSpinEdit1->setValue(static_cast<double>(controls.Value));
    // The slider follows the field, including a value the new range has clamped.
    TrackBar1->setValue(SliderPositionOf(controls.Minimum, controls.Maximum, static_cast<float>(FloatSpinEdit1->value())));
    LabelAnf->setText(QString::fromStdString(controls.LabelBegin));
    LabelEnd->setText(QString::fromStdString(controls.LabelEnd));
    LabelMWZ->setText(QString::fromStdString(controls.UnitLabel));
  }
  updating_ = false;
  // An empty result means the state is not known, and the shared flag keeps its value.
  if (const std::optional<bool> simulating = DeviceMaySimulate(state_))
    app_.DeviceSimulating = *simulating;
  LabelAktiv->setVisible(app_.DeviceSimulating);
}

void TSimulationForm::ButtonCloseClick() { reject(); }

void TSimulationForm::keyPressEvent(QKeyEvent* event)
{
  // Enter reaches the window only when the focused control left it (the number field has taken its
  // value by then): it never closes the window or answers for the user. Esc is the close request.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Accepting the key keeps QDialog from treating Enter as pressing a default button.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TSimulationForm::reject()
{
  // Further close requests are ignored while a closing is already running.
  if (life_.Closing())
    return;
  // With no simulation selected, the window closes without asking.
  if (!SimulationSelected(state_)) {
    CloseAfterWait();
    return;
  }
  // "Nein" is what Enter gives: a stray Enter leaves the device as it is.
  const int answer = AskQuestion(this, QTr(rs::simulation::rssimulationnochaktiv), QStringLiteral("IDB_INFO_BIG"),
                                 QuestionStyle{kAnswerNo, kQuestionWidth});
  // Any answer other than yes or no, such as cancel or Esc, leaves the window open.
  if (answer == kAnswerYes)
    SwitchOffForClosing();
  else if (answer == kAnswerNo)
    CloseAfterWait(); // the device keeps simulating
}

void TSimulationForm::SwitchOffForClosing()
{
  const SimulationButton before = state_.Pressed;
  life_.BeginClosing(false); // a value still waiting to be sent is dropped
  // Cleared so the wait reads only how this switch-off ended.
  switchOffEnd_.reset();
  WriteMode(SimulationButton::Off, true);
  // The callback runs when the operations are idle or after kCloseBoundMs, whichever comes first.
  life_.WhenIdle(kCloseBoundMs, [this, before] {
    if (SimulationConfirmedOff(state_)) {
      CloseNow();
      return;
    }
    // Not confirmed within the bound: never reported as ended; the window stays open and says
    // so once (a broken port is reported by the link).
    state_.Pressed = before;
    ShowView();
    // switchOffEnd_ is still empty if the write had not ended when the bound ran out, and then the
    // message is shown as well.
    if (switchOffEnd_ != OperationEnd::PortFailed)
      ShowMessage(this, QTr(rs::simulation::rsfehlercom));
  });
}

// Waits up to kCloseBoundMs for running chains before closing.
void TSimulationForm::CloseAfterWait() { CloseWhenIdle(kCloseBoundMs, false); }

int ShowSimulation(AppState& state, DeviceKind kind, QWidget* parent)
{
  // The form lives on the stack, so it is destroyed when exec returns its result.
  TSimulationForm form(state, parent);
  form.SetDeviceKind(kind);
  return form.exec();
}

} // namespace parmix
