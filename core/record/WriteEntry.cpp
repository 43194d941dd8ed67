#include "record/WriteEntry.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"

namespace parmix {

std::optional<WriteEntryParts> WriteEntryOf(const TransferReport& report, const TDeviceParams& sent,
                                            const std::optional<TDeviceParams>& lastDeviceRead,
                                            const std::string& failureText)
{
  if (!report.WriteStarted)
    return std::nullopt;
  WriteEntryParts parts;
  parts.Succeeded = report.Succeeded();
  if (report.Verified) {
    parts.After = report.Params;
  } else if (report.WriteConfirmed) {
    parts.After = sent;
    parts.After->Firmware = report.Identity.FirmwareVersion; // the device's, as the write took it
  }
  // The record the writer last read counts as the device's state before only when it is known to
  // be the same device: the read-back names it by its serial number.
  if (lastDeviceRead && report.Verified && lastDeviceRead->SerialNo != 0 &&
      lastDeviceRead->SerialNo == report.Params.SerialNo)
    parts.Before = lastDeviceRead;
  if (parts.Succeeded)
    parts.Outcome = Tr(report.Verified ? rs::verify::rsgeprueft : rs::verify::rsgeschrieben);
  else
    parts.Outcome = failureText;
  return parts;
}

} // namespace parmix
