/*
 * Decides what happens when a window holding a simulating device is about to be left: leave with
 * the simulation still running, stay, or wait for a switch-off. A "yes" queues a one-step chain on
 * the device session that writes 0 to kSimulationMode and finishes only on the device's echo of
 * the write. Its completion clears state.DeviceSimulating and then calls `leave`; any other
 * outcome shows the "still active" message instead. The banner text reads the same flag.
 */
#include "SimulationExit.h"

#include "AppState.h"
#include "TextFormat.h"
#include "UserPrompts.h"

#include "device/ModbusRequest.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "i18n/Strings.h"
#include "session/DeviceOperations.h"

#include <QPointer>
#include <QWidget>

namespace parmix {
namespace {

constexpr int kSwitchOffStep = 1;

// The write of a single register is confirmed by its echo (function 6).
ChainAction ConfirmSwitchOff(int, const ResponseFrame& answer)
{
  // An answer that is not regular, or that carries another function code, fails the chain, so
  // DeviceSimulating stays set.
  return answer.IsRegularAnswer() && answer.Frame[1] == kWriteSingleRegister ? ChainAction::Finish() : ChainAction::Fail();
}

} // namespace

SimulationExit OfferToEndSimulation(AppState& state, QWidget* parent, std::function<void()> leave)
{
  if (!state.DeviceSimulating)
    return SimulationExit::Leave;
  const int answer = AskQuestion(parent, QTr(rs::simulation::rssimulationjetztbeenden), QStringLiteral("IDB_SAVEDEV_BIG"));
  if (answer == kAnswerNo)
    return SimulationExit::Leave;
  // Only kAnswerYes goes on to the switch-off; kAnswerCancel or any other value keeps the caller
  // where it is.
  if (answer != kAnswerYes)
    return SimulationExit::Stay;
  // The QPointer turns null if the window is deleted before the device answers, so the message
  // then has no parent. `state` is captured by reference and must outlive the operation.
  QPointer<QWidget> asker(parent);
  auto done = [&state, asker, leave = std::move(leave)](OperationEnd end, ChainResult result) {
    if (end == OperationEnd::Completed && result == ChainResult::Done) {
      state.DeviceSimulating = false;
      if (leave)
        leave();
      return;
    }
    ShowMessage(asker, QTr(rs::simulation::rssimulationnochaktiv));
  };
  // Ending is returned as soon as the session accepts the chain, before the device has answered;
  // with Queue it may wait behind a running operation.
  const bool started = state.Session.Start(
      MakeChainOperation(ChainAction::Send(kSwitchOffStep, WriteRegister(kSimulationMode, 0)), ConfirmSwitchOff,
                         std::move(done)),
      DeviceSession::WhenBusy::Queue);
  if (started)
    return SimulationExit::Ending;
  ShowMessage(parent, QTr(rs::simulation::rssimulationnochaktiv)); // a refusal is never silent
  return SimulationExit::Stay;
}

QString SimulationBannerText(const AppState& state)
{
  return state.DeviceSimulating ? QTr(rs::simulation::rssimulationaktiv) : QString();
}

} // namespace parmix
