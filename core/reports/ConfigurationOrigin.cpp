/*
 * Builds a ConfigurationOrigin from a device read or from a data-set file. WithIdentityOf then
 * puts that origin's serial number and firmware into a record for printing.
 */
#include "reports/ConfigurationOrigin.h"

#include "dataset/StoredDataSet.h"

namespace parmix {

ConfigurationOrigin OriginOfDeviceRead(const TDeviceParams& read, const LocalDateTime& at)
{
  ConfigurationOrigin origin;
  origin.From = ConfigurationOrigin::Source::Device;
  origin.SerialNo = read.SerialNo;
  origin.Firmware = read.Firmware;
  origin.ReadAt = at;
  return origin;
}

ConfigurationOrigin OriginOfFile(const std::filesystem::path& file)
{
  const StoredDataSet stored = ReadStoredDataSet(file);
  // An unreadable file yields the default origin, Source::Record, so WithIdentityOf keeps the
  // record's own identity.
  if (stored.Status != DataSetStatus::Ok)
    return {};
  ConfigurationOrigin origin;
  origin.From = ConfigurationOrigin::Source::File;
  origin.SerialNo = stored.Params.SerialNo;
  origin.Firmware = stored.Params.Firmware;
  origin.FileName = file.filename().string();
  return origin;
}

TDeviceParams WithIdentityOf(const TDeviceParams& record, const ConfigurationOrigin& origin)
{
  TDeviceParams p = record;
  // A Record origin carries no identity of its own, so the record's serial number and firmware
  // stand.
  if (origin.From != ConfigurationOrigin::Source::Record) {
    p.SerialNo = origin.SerialNo;
    p.Firmware = origin.Firmware;
  }
  return p;
}

} // namespace parmix
