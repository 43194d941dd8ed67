// Feeds arbitrary bytes to the data-set reader of every device kind and checks what holds for any
// file a user may open:
//   - a refused file changes nothing but LoadStatus (0 for a data set of another kind);
//   - an accepted file sets exactly the configuration fields, from the file's own bytes;
//   - at most one kind accepts a file, and it is the kind the selection window routes it to.
// Any broken rule aborts, so libFuzzer and the replay test report it as a crash.
#include "Crc16.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileDeviceKind.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace parmix;

void Require(bool holds, const char* rule)
{
  if (holds)
    return;
  std::fprintf(stderr, "data-set rule broken: %s\n", rule);
  std::abort();
}

// The record with the configuration fields of `from`: what a load may change.
TDeviceParams WithConfigurationOf(TDeviceParams to, const TDeviceParams& from)
{
  to.Sensor = from.Sensor;
  to.Anschluss = from.Anschluss;
  to.MbAnfang = from.MbAnfang;
  to.MbEnde = from.MbEnde;
  to.RangeAux = from.RangeAux;
  to.ManTemp = from.ManTemp;
  to.Ofs2Wire = from.Ofs2Wire;
  to.Kennlinie = from.Kennlinie;
  to.Ausgang = from.Ausgang;
  to.OutputAux = from.OutputAux;
  to.Fehler = from.Fehler;
  to.MessStelle = from.MessStelle;
  to.KlText = from.KlText;
  to.KlCode = from.KlCode;
  to.KlSignal = from.KlSignal;
  to.KlPunkte = from.KlPunkte;
  to.OutAnfang = from.OutAnfang;
  to.OutEnde = from.OutEnde;
  return to;
}

// Byte offsets of a data-set file that belong to the device, not to the configuration: header
// (type, variant, identity code) and SpareLong2 ... LoadStatus.
bool IsDeviceByte(std::size_t offset) { return (offset >= 3 && offset <= 6) || (offset >= 23 && offset <= 51); }

void CheckAccepted(std::span<const std::uint8_t> file, DeviceKind kind, const TDeviceParams& before,
                   const TDeviceParams& after)
{
  Require(after.PcMode == 1 && after.LoadStatus == 1, "an accepted file sets PcMode and LoadStatus to 1");
  Require(WithConfigurationOf(after, before) == before,
          "a load changes nothing beyond the configuration fields");
  if (kind != DeviceKind::Universal)
    Require(after.OutAnfang == before.OutAnfang && after.OutEnde == before.OutEnde,
            "the Pt and thermocouple files carry no output range");

  // Saved again, the configuration bytes are the file's and the device bytes the record's.
  const std::vector<std::uint8_t> again = BuildDataSetImage(after, kind);
  const std::vector<std::uint8_t> device = BuildDataSetImage(before, kind);
  const std::size_t shared = std::min(file.size(), again.size()) - 2;
  for (std::size_t i = 3; i < shared; ++i)
    Require(again[i] == (IsDeviceByte(i) ? device[i] : file[i]), "saving an accepted file gives its bytes back");
  if (kind == DeviceKind::Universal && file.size() == kShortPayloadLength + kDataSetFrameBytes)
    Require(after.OutAnfang == 0.0F && after.OutEnde == 10.0F, "an older universal file gives the output range 0...10");
}

void CheckEveryReader(std::span<const std::uint8_t> file)
{
  const std::size_t size = file.size();
  int accepted = 0;
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    const TDeviceParams before = DefaultParams(kind);
    TDeviceParams after = before;
    const DataSetStatus status = ApplyDataSetImage(file, kind, after);
    switch (status) {
    case DataSetStatus::Ok:
      CheckAccepted(file, kind, before, after);
      Require(DeviceKindOfFileHead(file.first(std::min(size, kFileKindHeadBytes))) == kind,
              "an accepted file is routed to the window of its kind");
      ++accepted;
      break;
    case DataSetStatus::WrongKind: {
      TDeviceParams expected = before;
      expected.LoadStatus = 0;
      Require(after == expected, "a file of another kind changes LoadStatus only");
      break;
    }
    case DataSetStatus::Corrupt:
    case DataSetStatus::VersionUnsupported:
      Require(after == before, "a refused file changes nothing");
      break;
    case DataSetStatus::ReadError:
    case DataSetStatus::WriteError:
      Require(false, "an image in memory gives no file error");
    }
  }
  Require(accepted <= 1, "no file is a data set of two kinds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::span<const std::uint8_t> file(data, size);
  CheckEveryReader(file);
  // Random bytes almost never carry a matching checksum; the same bytes with a fresh one reach
  // the version, kind and field checks.
  if (size >= 5) {
    std::vector<std::uint8_t> sealed(file.begin(), file.end());
    const std::uint16_t crc = Crc16Arc(file.first(size - 2));
    sealed[size - 2] = static_cast<std::uint8_t>(crc & 0xFF);
    sealed[size - 1] = static_cast<std::uint8_t>(crc >> 8);
    CheckEveryReader(sealed);
  }
  return 0;
}
