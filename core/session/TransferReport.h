#pragma once
// How a whole device transfer (the identity read followed by the read or write chain) ended, with
// what a window or the command-line tool needs to tell the user.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "compare/RecordComparison.h"
#include "device/Identity.h"
#include "device/ModbusRequest.h"
#include "modbus/LineFaults.h"
#include "modbus/LinkError.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace parmix {

enum class TransferOutcome {
  Succeeded,
  NoPort,      // no port chosen, it cannot be opened, or it broke down (PortError says which)
  NoAnswer,    // identity read failed, or the device fell silent within a chain
  Rejected,    // the device answered but is of another kind (LoadStatus 0) or special (2)
  ChainFailed, // an exception (identity read included), a foreign or a stale answer stopped the chain
  Cancelled,   // the user stopped it; nothing was sent after the request in flight
  Refused,     // the caller refused the write once it knew the device (settings it does not allow)
  VerifyFailed, // every write was confirmed, but the device gives back other values (VerifyDifferences)
};

struct TransferReport {
  TransferOutcome Outcome = TransferOutcome::NoAnswer;
  // The transfer window's failure text: 1 communication error, 2 special device, 0 unknown device.
  std::uint8_t LoadStatus = 1;
  bool Identified = false; // the identity read completed; Identity holds what it read
  DeviceIdentity Identity;
  std::optional<DeviceKind> Kind; // the kind transferred (for a read of the attached kind: the one found)
  LinkError PortError;
  // What the line brought back wrongly to the last request (foreign, corrupted or stale answers).
  LineFaults Faults;
  // The device refused a request with this exception code, which stopped the transfer.
  std::optional<std::uint8_t> ExceptionCode;
  // A read: the record as read. It is complete only when Outcome is Succeeded.
  TDeviceParams Params;
  // A write: the device works on its DIP switches, so only the tag was written.
  bool DipMode = false;
  // A write: requests of the write chain the device confirmed, in order.
  std::vector<ModbusRequest> ConfirmedWrites;
  // A write request was sent: unless the write succeeded, the device may now hold part of the new
  // settings and should be written again.
  bool WriteStarted = false;
  // A write: the device confirmed every request of the write chain.
  bool WriteConfirmed = false;
  // A write read back: the read-back ran to its end (Params then holds the device's record), and
  // the written fields it gives back otherwise, the device's value left, the intended one right.
  bool Verified = false;
  std::vector<FieldDifference> VerifyDifferences;

  bool Succeeded() const { return Outcome == TransferOutcome::Succeeded; }
  // The device refused (exception) the write's first request: a refused request is not carried
  // out, so nothing was written.
  bool RefusedBeforeWriting() const
  {
    return WriteStarted && Outcome == TransferOutcome::ChainFailed && ExceptionCode && ConfirmedWrites.empty();
  }
  bool PartialWrite() const { return WriteStarted && !WriteConfirmed && !Succeeded() && !RefusedBeforeWriting(); }
  // Every write was confirmed, but the read-back did not end (no answer, a port failure, a
  // cancel): the write is unverified.
  bool Unverified() const { return WriteConfirmed && !Verified && !Succeeded(); }
};

} // namespace parmix
