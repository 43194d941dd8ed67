#include "DeviceTransfer.h"

#include "AppState.h"
#include "PopupForm.h"
#include "TextFormat.h"

#include "i18n/Strings.h"
#include "session/DeviceOperations.h"
#include "session/PortErrorMessage.h"

#include <QPlainTextEdit>
#include <QProgressBar>

#include <memory>

namespace parmix {

DeviceTransfer::DeviceTransfer(AppState& state, QWidget* owner) : QObject(nullptr), state_(state), owner_(owner) {}

DeviceTransfer::~DeviceTransfer()
{
  Disconnect();
  if (running_)
    state_.Session.Cancel(); // the window goes; nothing further is sent for it
  // The transfer window outlives the device window: it must not go down with it as its child.
  if (state_.Windows.PopupForm != nullptr && owner_)
    state_.Windows.PopupForm->ReturnFrom(owner_);
}

void DeviceTransfer::Disconnect()
{
  for (QMetaObject::Connection* c : {&startedConnection_, &refusedConnection_, &cancelConnection_, &gaveUpConnection_})
    QObject::disconnect(*c);
}

QString DeviceTransfer::FailureText(const TransferReport& report)
{
  if (report.Outcome == TransferOutcome::Cancelled)
    return QTr(rs::link::rsabgebrochen);
  if (report.Outcome == TransferOutcome::NoPort && !report.PortError.empty())
    return QString::fromStdString(PortErrorMessage(report.PortError));
  return TPopupForm::FailureText(report.Outcome == TransferOutcome::Rejected ? report.LoadStatus : 1);
}

QString DeviceTransfer::PartialWriteLine(const TransferReport& report)
{
  return report.PartialWrite() ? QTr(rs::link::rsteilweisegeschrieben) : QString();
}

void DeviceTransfer::ShowWindow(const QString& line, bool waitForStart)
{
  TPopupForm* popup = state_.Windows.PopupForm;
  if (popup == nullptr)
    return;
  popup->Memo1->clear();
  popup->Memo1->appendPlainText(line);
  popup->Busy = 1;
  popup->StartMode = waitForStart ? TPopupForm::kWaitForStart : TPopupForm::kRunAtOnce;
  popup->SetTransferRunning(!waitForStart);
  if (popup->isVisible())
    popup->hide(); // the last transfer's end may still be on show: showing again starts afresh
  popup->ShowFor(owner_);
  cancelConnection_ = connect(popup, &TPopupForm::cancelRequested, this, [this] { state_.Session.Cancel(); });
  gaveUpConnection_ = connect(popup, &TPopupForm::gaveUp, this, [this] { state_.Session.Cancel(); });
}

bool DeviceTransfer::Read(DeviceKind kind, const QString& line, Done done)
{
  if (running_ || state_.Session.Busy())
    return false;
  running_ = true;
  reading_ = true;
  state_.DeviceTransfer = 1;
  ShowWindow(line, false);
  QPointer<DeviceTransfer> self(this);
  state_.Session.Start(MakeReadOperation(state_.Session.Identity(), kind, state_.DevParams, [self, done](const TransferReport& r) {
    if (self)
      self->Finish(r, done);
  }));
  return true;
}

bool DeviceTransfer::Write(DeviceKind kind, const TDeviceParams& params, const QString& line,
                           std::function<void()> onDipMode, Done done)
{
  if (running_ || state_.Session.Busy())
    return false;
  running_ = true;
  reading_ = false;
  state_.DeviceTransfer = 1;
  ShowWindow(line, true);
  TPopupForm* popup = state_.Windows.PopupForm;
  if (popup != nullptr)
    popup->Timer1.setInterval(1000); // a write may take up to ten ticks of a second
  QPointer<DeviceTransfer> self(this);
  auto start = [self, kind, params, onDipMode, done] {
    if (!self)
      return;
    QObject::disconnect(self->startedConnection_);
    QObject::disconnect(self->refusedConnection_);
    if (self->state_.Windows.PopupForm != nullptr)
      self->state_.Windows.PopupForm->SetTransferRunning(true);
    const bool started = self->state_.Session.Start(MakeWriteOperation(
        self->state_.Session.Identity(), kind, params, onDipMode, [self, done](const TransferReport& r) {
          if (self)
            self->Finish(r, done);
        }));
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
    self->Disconnect();
    self->running_ = false;
    self->state_.DeviceTransfer = 0;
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
  if (report.Outcome == TransferOutcome::NoPort)
    report.PortError = state_.Link.master().lastError();
  Disconnect();
  running_ = false;
  if (TPopupForm* popup = state_.Windows.PopupForm) {
    popup->SetTransferRunning(false);
    if (report.Succeeded()) {
      popup->Busy = 0;
    } else if (popup->isVisible() && !popup->Button1Closes()) {
      // The failure shows after two more ticks, with its reason.
      popup->SetLoadStatus(report.LoadStatus);
      popup->SetFailureTexts(FailureText(report), PartialWriteLine(report));
      popup->ProgressBar1->setValue(std::max(0, popup->ProgressBar1->maximum() - 2));
    }
  }
  // 3 while the window takes a completed read over (it shows it in done), then idle again.
  state_.DeviceTransfer = reading_ && report.Succeeded() ? 3 : 0;
  if (done)
    done(report);
  state_.DeviceTransfer = 0;
}

} // namespace parmix
