/*
 * Turns a write's transfer report into an entry and stores it through the recorder, when one
 * exists, with failure text that appends what the device now holds.
 */
#include "WriteRecording.h"

#include "AppState.h"
#include "DeviceTransfer.h"

namespace parmix {

QString WriteFailureText(const TransferReport& report, const QString& port)
{
  QString text = DeviceTransfer::FailureText(report, port);
  // The holdings line is appended only when it is non-empty, so a failure text with nothing held
  // gets no trailing newline.
  if (const QString holds = DeviceTransfer::PartialWriteLine(report); !holds.isEmpty())
    text += QLatin1Char('\n') + holds;
  return text;
}

std::optional<RecordedWrite> RecordDeviceWrite(AppState& state, DeviceKind kind, const TransferReport& report,
                                               const TDeviceParams& sent, const std::optional<TDeviceParams>& lastDeviceRead)
{
  std::optional<WriteEntryParts> parts =
      WriteEntryOf(report, sent, lastDeviceRead, WriteFailureText(report, state.PortName()).toStdString());
  if (!parts)
    return std::nullopt;
  RecordedWrite recorded{std::move(*parts), {}};
  // Recorder is a callable that may be unset or may return null; either way Stored stays empty.
  if (CommissioningRecorder* recorder = state.Recorder ? state.Recorder() : nullptr) {
    const WriteEntryParts& p = recorded.Parts;
    recorded.Stored = recorder->Record(RecordOperation::Write, p.Succeeded, p.Outcome, state.PortName().toStdString(),
                                       kind, p.Before ? &*p.Before : nullptr, p.After ? &*p.After : nullptr);
  }
  return recorded;
}

} // namespace parmix
