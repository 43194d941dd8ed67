#pragma once
// Conversations with the attached transmitter over the Modbus link: the identity read with its
// 3000 ms guard, and the register chains of the three kinds, one request at a time. The windows and
// the command-line tool use these instead of driving the master themselves.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "ModbusLink.h"
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"

#include <functional>
#include <optional>

namespace parmix {

// How a device transfer ended.
enum class TransferOutcome {
  Succeeded,
  NoPort,          // no port chosen, or it cannot be opened
  NoAnswer,        // identity read failed, or the device fell silent within a chain
  Rejected,        // the device answered but is of another kind (LoadStatus 0) or special (2)
  ChainFailed,     // an exception, foreign or short answer stopped the chain
};

class DeviceSession {
public:
  static constexpr int kDetectGuardMs = 3000;
  // A request is sent at most three times, 1000 ms apart; an answer takes at most ~0.25 s.
  static constexpr int kStepGuardMs = 4000;

  explicit DeviceSession(ModbusLink& link);

  ModbusLink& link() { return link_; }
  const DeviceIdentity& Identity() const { return identity_; }

  // Reads the identity (steps 1-4). The caller's response handler is saved and restored. False when
  // no port is chosen, the port cannot be opened, or the read did not end within the guard.
  bool DetectDevice();
  // The device-table row that matches the identity just read, if any.
  std::optional<DeviceKind> MatchingKind() const;

  // Runs a chain to its end: each answer goes to handle, whose action sends the next request.
  // Returns Done, Failed, or nullopt when the device fell silent (no answer within kStepGuardMs).
  using StepHandler = std::function<ChainAction(int step, const ResponseFrame& answer)>;
  std::optional<ChainResult> RunChain(ChainAction first, StepHandler handle);

  // The whole read of a kind into params: reset, identity, acceptance, read chain. LoadStatus tells
  // the transfer window's failure text.
  TransferOutcome ReadDevice(DeviceKind kind, TDeviceParams& params);
  // The whole write of a kind. dipMessage is called (and the write continues with the tag only)
  // when the device works with its DIP switches.
  TransferOutcome WriteDevice(DeviceKind kind, const TDeviceParams& params, const std::function<void()>& dipMessage);

private:
  bool SendAction(const ChainAction& action);

  ModbusLink& link_;
  DeviceIdentity identity_;
};

} // namespace parmix
