#pragma once
// A device window's transfer with the transmitter, shown in the transfer window: the whole read or
// write runs as one operation of the link's session while the window stays responsive. A write
// first waits for "starten". The window learns the end through done(); a read's record is in the
// report and is taken over only when the transfer succeeded, so a device that falls silent
// mid-read leaves the window's record as it was.
//
//   transfer_.Read(kind, QTr(rs::kv73000::rsgeraetedatenlesen), [this](const TransferReport& r) {
//     if (r.Succeeded()) { state.DevParams = r.Params; ShowData(); }
//   });
//   connect(&transfer_, &DeviceTransfer::stateChanged, this, &Form::UpdateTransferEnable);
//
// The transfer owns its state, and the transfer window and the window's controls follow it through
// stateChanged. "Abbrechen" stops the transfer after its request in flight and says so; a write
// that stopped part-way (cancelled, refused by an exception, or silent) adds that the device may
// now hold part of the new settings. While a transfer runs, the link is busy and a second one is
// refused.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "session/TransferReport.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>

#include <functional>

namespace parmix {

struct AppState;
class TPopupForm;

class DeviceTransfer : public QObject {
  Q_OBJECT

public:
  // Idle before the first transfer and after a refused start; a write waits for "starten" first;
  // Cancelling from "Abbrechen" (or the transfer window's time limit) until the request in flight
  // is answered; Succeeded or Failed until the next transfer starts.
  enum class State { Idle, WaitingForStart, Running, Cancelling, Succeeded, Failed };
  Q_ENUM(State)

  using Done = std::function<void(const TransferReport&)>;

  // owner is the device window the transfer window shows over (nullptr: where it is).
  explicit DeviceTransfer(AppState& state, QWidget* owner = nullptr);
  ~DeviceTransfer() override;

  // Starts reading the device's configuration (the identity read first). False, with nothing
  // started, while the link runs another operation.
  bool Read(DeviceKind kind, const QString& line, Done done);
  // Asks for "starten", then writes params. onDipMode is told when the device works on its DIP
  // switches (only the tag is written then). A refused start ends with outcome Refused.
  bool Write(DeviceKind kind, const TDeviceParams& params, const QString& line, std::function<void()> onDipMode, Done done);

  State state() const { return state_; }
  // From Read or Write until the transfer has ended (waiting for "starten" included).
  bool Running() const;

  // The transfer window's failure (LinkFailureText, for the transfer on port) and the partial-write
  // line for a report, in the user's language.
  static QString FailureText(const TransferReport& report, const QString& port);
  static QString PartialWriteLine(const TransferReport& report);

signals:
  void stateChanged(parmix::DeviceTransfer::State state);

private:
  void SetState(State state);
  void ShowWindow(const QString& line);
  // The write is confirmed and is being read back: a phase of its own, with the bar from the start.
  void ShowVerifying();
  void Cancel();
  void Finish(const TransferReport& report, const Done& done);
  void Disconnect();

  AppState& app_;
  QPointer<QWidget> owner_;
  State state_ = State::Idle;
  QMetaObject::Connection windowConnection_;
  QMetaObject::Connection startedConnection_;
  QMetaObject::Connection refusedConnection_;
  QMetaObject::Connection cancelConnection_;
  QMetaObject::Connection gaveUpConnection_;
};

} // namespace parmix
