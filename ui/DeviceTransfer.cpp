#include "DeviceTransfer.h"

#include "session/WriteStateText.h"

#include "AppState.h"
#include "PopupForm.h"
#include "TextFormat.h"

#include "i18n/Strings.h"
#include "session/DeviceOperations.h"
#include "session/LinkFailureText.h"

#include <QPlainTextEdit>
#include <QProgressBar>

#include <algorithm>
#include <memory>

namespace parmix {

DeviceTransfer::DeviceTransfer(AppState& state, QWidget* owner) : QObject(nullptr), app_(state), owner_(owner) {}

DeviceTransfer::~DeviceTransfer()
{
  Disconnect();
  // The window goes; nothing further is sent for it. A write still waiting for "starten" has no
  // operation of its own, so the one running (an identification, say) goes on.
  if (state_ == State::Running || state_ == State::Cancelling)
    app_.Session.Cancel();
  // The transfer window outlives the device window: it must not go down with it as its child.
  if (app_.Windows.PopupForm != nullptr && owner_)
    app_.Windows.PopupForm->ReturnFrom(owner_);
}

bool DeviceTransfer::Running() const
{
  return state_ == State::WaitingForStart || state_ == State::Running || state_ == State::Cancelling;
}

void DeviceTransfer::SetState(State state)
{
  if (state_ == state)
    return;
  state_ = state;
  emit stateChanged(state);
}

void DeviceTransfer::Disconnect()
{
  for (QMetaObject::Connection* c :
       {&windowConnection_, &startedConnection_, &refusedConnection_, &cancelConnection_, &gaveUpConnection_})
    QObject::disconnect(*c);
}

QString DeviceTransfer::FailureText(const TransferReport& report, const QString& port)
{
  return QString::fromStdString(LinkFailureText(report, port.toStdString()));
}

QString DeviceTransfer::PartialWriteLine(const TransferReport& report)
{
  return QString::fromStdString(WriteStateText(report));
}

// Shows the transfer window for the state just set; it follows the state until the transfer ends.
void DeviceTransfer::ShowWindow(const QString& line)
{
  TPopupForm* popup = app_.Windows.Popup();
  if (popup == nullptr)
    return;
  popup->Memo1->clear();
  popup->Memo1->appendPlainText(line);
  popup->SetSuccessLine(QString());
  if (popup->isVisible())
    popup->hide(); // the last transfer's end may still be on show: showing again starts afresh
  popup->FollowTransfer(state_);
  windowConnection_ = connect(this, &DeviceTransfer::stateChanged, popup, &TPopupForm::FollowTransfer);
  popup->ShowFor(owner_);
  cancelConnection_ = connect(popup, &TPopupForm::cancelRequested, this, &DeviceTransfer::Cancel);
  gaveUpConnection_ = connect(popup, &TPopupForm::gaveUp, this, &DeviceTransfer::Cancel);
}

void DeviceTransfer::ShowVerifying()
{
  TPopupForm* popup = app_.Windows.Popup();
  if (popup == nullptr || !popup->isVisible())
    return;
  popup->Memo1->appendPlainText(QTr(rs::verify::rspruefen));
  popup->ProgressBar1->setValue(0);
}

void DeviceTransfer::Cancel()
{
  if (state_ != State::Running)
    return;
  app_.Session.Cancel();
  SetState(State::Cancelling);
}

bool DeviceTransfer::Read(DeviceKind kind, const QString& line, Done done)
{
  if (Running() || app_.Session.Busy())
    return false;
  SetState(State::Running);
  ShowWindow(line);
  QPointer<DeviceTransfer> self(this);
  app_.Session.Start(MakeReadOperation(app_.Session.Identity(), kind, app_.DevParams, [self, done](const TransferReport& r) {
    if (self)
      self->Finish(r, done);
  }));
  return true;
}

bool DeviceTransfer::Write(DeviceKind kind, const TDeviceParams& params, const QString& line,
                           std::function<void()> onDipMode, Done done)
{
  if (Running() || app_.Session.Busy())
    return false;
  TPopupForm* popup = app_.Windows.Popup();
  SetState(popup != nullptr ? State::WaitingForStart : State::Running);
  ShowWindow(line);
  if (popup != nullptr)
    popup->Timer1.setInterval(1000); // a write may take up to ten ticks of a second
  QPointer<DeviceTransfer> self(this);
  auto start = [self, kind, params, onDipMode, done] {
    if (!self)
      return;
    QObject::disconnect(self->startedConnection_);
    QObject::disconnect(self->refusedConnection_);
    self->SetState(State::Running);
    WriteVerify verify;
    verify.OnStart = [self] {
      if (self)
        self->ShowVerifying();
    };
    const bool started = self->app_.Session.Start(MakeWriteOperation(
        self->app_.Session.Identity(), kind, params, onDipMode,
        [self, done](const TransferReport& r) {
          if (self)
            self->Finish(r, done);
        },
        {}, std::move(verify)));
    if (!started) { // another operation took the link meanwhile
      TransferReport busy;
      busy.Outcome = TransferOutcome::NoAnswer;
      self->Finish(busy, done);
    }
  };
  if (popup == nullptr) {
    start();
    return true;
  }
  startedConnection_ = connect(popup, &TPopupForm::started, this, start);
  refusedConnection_ = connect(popup, &TPopupForm::refused, this, [self, done] {
    if (!self)
      return;
    self->SetState(State::Idle);
    self->Disconnect();
    TransferReport refused;
    refused.Outcome = TransferOutcome::Refused;
    if (done)
      done(refused);
  });
  return true;
}

void DeviceTransfer::Finish(const TransferReport& finished, const Done& done)
{
  TransferReport report = finished;
  TakeLinkState(report, app_.Link.master());
  TPopupForm* popup = app_.Windows.Popup();
  if (popup != nullptr && !report.Succeeded() && popup->isVisible() && !popup->Button1Closes()) {
    // The failure shows after two more ticks, with its reason.
    popup->SetLoadStatus(report.LoadStatus);
    popup->SetFailureTexts(FailureText(report, app_.PortName()), PartialWriteLine(report));
    popup->ProgressBar1->setValue(std::max(0, popup->ProgressBar1->maximum() - 2));
  }
  // The read-back's line said it was under way; the window ends saying how it ended.
  if (popup != nullptr && report.Succeeded() && report.Verified)
    popup->SetSuccessLine(QTr(rs::verify::rsgeprueft));
  SetState(report.Succeeded() ? State::Succeeded : State::Failed);
  Disconnect();
  if (done)
    done(report);
}

} // namespace parmix
