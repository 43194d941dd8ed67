#pragma once
// The operations the session runs for the device windows and the command-line tool: the identity
// read alone, and the whole configuration read and write, each of which reads the identity first,
// checks that the device is of the kind, and then runs the kind's register chain.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "device/Identity.h"
#include "session/LinkOperation.h"
#include "session/TransferReport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace parmix {

// The identity read is bounded as a whole: not finished within this, it counts as failed.
inline constexpr int kDetectGuardMs = 3000;

// How an identity read ended.
struct IdentifyResult {
  bool Answered = false; // the read completed; a port failure counts as not answered too
  OperationEnd End = OperationEnd::NoAnswer;
  std::optional<std::uint8_t> ExceptionCode; // the device refused the read with this exception
};

// Steps 1-4 into identity (which keeps whatever the answered steps stored when it fails). An
// identity other than the one the device gave before is read a second time, which stands.
std::unique_ptr<LinkOperation> MakeIdentifyOperation(DeviceIdentity& identity, std::function<void(const IdentifyResult&)> done);
// The same, telling only whether the read completed and how the operation ended.
std::unique_ptr<LinkOperation> MakeDetectOperation(DeviceIdentity& identity, std::function<void(bool answered, OperationEnd end)> done);

// Reads the whole configuration into a copy of start: the identity, the acceptance by kind (no
// kind: the kind the identity names, starting from that kind's defaults), then the read chain. The report's Params is the record as
// read; the caller takes it over only when the report says Succeeded.
std::unique_ptr<LinkOperation> MakeReadOperation(DeviceIdentity& identity, std::optional<DeviceKind> kind,
                                                 const TDeviceParams& start,
                                                 std::function<void(const TransferReport&)> done);

// The read-back after a write: on unless the caller turns it off; OnStart is told when the write
// chain is confirmed and the read-back begins.
struct WriteVerify {
  bool Enabled = true;
  std::function<void()> OnStart;
};

// Writes params (copied) into a device of kind: the identity, the acceptance, then the write chain
// with the time stamp taken now, then (unless verify is off) the read chain, whose record is
// compared with what was sent: a written field the device gives back otherwise fails the write
// (VerifyFailed), and the report's Params is the record read back. The requests follow the
// firmware of the device written, so params.Firmware becomes the device's; approve (when given) sees the params then and may refuse
// the write (outcome Refused, nothing written). A device on its DIP switches gets the tag only;
// onDipMode is told before the chain starts. The report lists the write requests the device
// confirmed.
std::unique_ptr<LinkOperation> MakeWriteOperation(DeviceIdentity& identity, DeviceKind kind, const TDeviceParams& params,
                                                  std::function<void()> onDipMode,
                                                  std::function<void(const TransferReport&)> done,
                                                  std::function<bool(const TDeviceParams&)> approve = {},
                                                  WriteVerify verify = {});

// A chain of the caller's (a live window's poll): first request, a handler per answer, and the end.
std::unique_ptr<LinkOperation> MakeChainOperation(ChainAction first,
                                                  std::function<ChainAction(int step, const ResponseFrame&)> handle,
                                                  std::function<void(OperationEnd, ChainResult)> done, int guardMs = 0);

} // namespace parmix
