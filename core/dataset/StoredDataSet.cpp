#include "dataset/StoredDataSet.h"

#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "i18n/Strings.h"

#include <algorithm>

namespace parmix {
namespace {

std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
  return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
         (std::uint32_t{b[at + 3]} << 24);
}

// The identity part that loading into a window leaves out (file offsets of the stored layout).
void TakeStoredIdentity(const std::vector<std::uint8_t>& b, TDeviceParams& p)
{
  p.HdrType = b[3];
  p.HdrVariant = b[4];
  p.HdrCodeLow = b[5];
  p.HdrCodeHigh = b[6];
  p.SpareLong2 = U32At(b, 23);
  p.SerialNo = U32At(b, 27);
  p.DeviceText.Length = b[31];
  std::copy_n(b.begin() + 32, p.DeviceText.Chars.size(), p.DeviceText.Chars.begin());
  p.Firmware = U16At(b, 47);
  p.FirmwareAux = U16At(b, 49);
  p.LoadStatus = b[51];
}

} // namespace

StoredDataSet ReadStoredDataSet(const std::filesystem::path& path)
{
  StoredDataSet result;
  const FileKindResult kind = FileDeviceKind(path);
  if (kind.Status != FileKindStatus::Found) {
    result.Status = kind.Status == FileKindStatus::ReadError ? DataSetStatus::ReadError : DataSetStatus::Corrupt;
    result.Message = FileKindMessage(kind.Status);
    result.Reason = kind.Reason;
    // A file sealed whole but of a kind this program does not know is not damaged: it says so.
    if (kind.Status == FileKindStatus::NoKind)
      if (const auto bytes = ReadFilePrefix(path, kDataSetReadLimit, nullptr); bytes && IsSealedDataSet(*bytes))
        result.Message = rs::main::rsunbekannterdateityp;
    return result;
  }
  result.Kind = *kind.Kind;
  const auto bytes = ReadFilePrefix(path, kDataSetReadLimit, &result.Reason);
  if (!bytes) {
    result.Status = DataSetStatus::ReadError;
    result.Message = DataSetMessage(result.Status, result.Kind);
    return result;
  }
  result.Params = DefaultParams(result.Kind);
  result.Status = ApplyDataSetImage(*bytes, result.Kind, result.Params);
  if (result.Status == DataSetStatus::Ok)
    TakeStoredIdentity(*bytes, result.Params); // the checks passed, so the stored layout is complete
  else
    result.Message = DataSetMessage(result.Status, result.Kind);
  return result;
}

} // namespace parmix
