#pragma once
// Keeps a window's write into the device in the commissioning record, as every window that writes
// does: the entry's parts from the transfer's report (the failure text with what the device now
// holds), recorded through the program's recorder on the program's port.
//
//   if (const auto recorded = RecordDeviceWrite(state_, kind, report, sent, lastDeviceRead))
//     if (!recorded->Stored.Message.empty()) show it (the write itself stands)
#include "CommissioningRecorder.h"
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "record/WriteEntry.h"
#include "session/TransferReport.h"

#include <QString>

#include <optional>

namespace parmix {

struct AppState;

struct RecordedWrite {
  WriteEntryParts Parts;
  RecordResult Stored; // empty when the program keeps no record
};

// The failure of a write and, below it, what the device now holds.
QString WriteFailureText(const TransferReport& report, const QString& port);

// nullopt when nothing reached a device.
std::optional<RecordedWrite> RecordDeviceWrite(AppState& state, DeviceKind kind, const TransferReport& report,
                                               const TDeviceParams& sent, const std::optional<TDeviceParams>& lastDeviceRead);

} // namespace parmix
