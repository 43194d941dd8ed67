// Feeds arbitrary bytes to the data-set reader of every device kind and checks what holds for any
// file a user may open:
//   - a refused file changes nothing but LoadStatus (0 for a data set of another kind);
//   - an accepted file has the size its length field names and a checksum that matches, computed
//     here independently of the program's table;
//   - an accepted file sets exactly the configuration fields, from the file's own bytes;
//   - at most one kind accepts a file, and it is the kind the selection window routes it to;
//   - the same bytes read from disk give the same result, and a FIFO or a folder given as the file
//     is refused at once (a read that waits shows as a libFuzzer timeout).
// An input starting with 'S' is a parmix-cli set instead: byte 1 picks the kind (and bit 2 --force),
// the rest are Field=Value lines. A set the tool accepts never touches the header or fields the
// kind's file lacks without --force, adds no settings problem, and its file reads back as saved.
// Any broken rule aborts, so libFuzzer and the replay test report it as a crash.
#include "Crc16.h"
#include "RecordFields.h"
#include "sensors/SensorCatalogue.h"
#include "SettingsCheck.h"
#include "StoredText.h"
#include "dataset/DataSetEdit.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileDeviceKind.h"
#include "dataset/StoredDataSet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/stat.h>
#include <unistd.h>
#endif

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
  to.SerialNo = from.SerialNo; // the device the configuration was read from comes with it
  to.DeviceText = from.DeviceText;
  to.KlCode = from.KlCode;
  to.KlSignal = from.KlSignal;
  to.KlPunkte = from.KlPunkte;
  to.OutAnfang = from.OutAnfang;
  to.OutEnde = from.OutEnde;
  return to;
}

// Byte offsets of a data-set file that belong to the device, not to the configuration: header
// (type, variant, identity code), SpareLong2 and the firmware words with LoadStatus; the serial
// number and device text between them come with the configuration.
bool IsDeviceByte(std::size_t offset)
{
  return (offset >= 3 && offset <= 6) || (offset >= 23 && offset <= 26) || (offset >= 47 && offset <= 51);
}

// CRC-16/ARC bit by bit (reflected polynomial 0xA001, initial value 0), not through the program's table.
std::uint16_t ReferenceCrc(std::span<const std::uint8_t> bytes)
{
  std::uint16_t crc = 0;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<std::uint16_t>((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
  }
  return crc;
}

void CheckSealed(std::span<const std::uint8_t> file)
{
  Require(file.size() == kUniversalPayloadLength + kDataSetFrameBytes ||
              file.size() == kShortPayloadLength + kDataSetFrameBytes,
          "an accepted file has one of the two sizes ever written");
  Require(static_cast<std::size_t>(file[1] | (file[2] << 8)) + kDataSetFrameBytes == file.size(),
          "an accepted file is as long as its length field says");
  const std::size_t sealed = file.size() - 2;
  Require(ReferenceCrc(file.first(sealed)) == static_cast<std::uint16_t>(file[sealed] | (file[sealed + 1] << 8)),
          "a file whose checksum does not match is never accepted");
  Require(file[0] == kDataSetVersion, "an accepted file has format version 1");
}

void CheckAccepted(std::span<const std::uint8_t> file, DeviceKind kind, const TDeviceParams& before,
                   const TDeviceParams& after)
{
  CheckSealed(file);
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

// One scratch folder per process for the files written from inputs.
const std::filesystem::path& Scratch()
{
  static const std::filesystem::path folder = [] {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
#if defined(__unix__) || defined(__APPLE__)
                                 ("parmix-dataset-fuzz-" + std::to_string(::getpid()));
#else
                                 "parmix-dataset-fuzz";
#endif
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Scratch(), ignored);
    });
    return path;
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes as a file on disk: every reader sees what it sees in memory, cut at the read limit.
void CheckFileOnDisk(std::span<const std::uint8_t> file)
{
  const std::filesystem::path path = Scratch() / "input.dat";
  WriteFile(path, file);
  const std::span<const std::uint8_t> seen = file.first(std::min(file.size(), kDataSetReadLimit));
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    TDeviceParams fromMemory = DefaultParams(kind);
    TDeviceParams fromDisk = fromMemory;
    const DataSetStatus expected = ApplyDataSetImage(seen, kind, fromMemory);
    Require(ReadDataSet(path, kind, fromDisk) == expected && fromDisk == fromMemory,
            "a file on disk reads as its bytes do in memory");
  }
  const StoredDataSet stored = ReadStoredDataSet(path);
  if (stored.Status == DataSetStatus::Ok) {
    CheckSealed(seen);
    // An older universal file is saved again in the current layout; every other one byte for byte.
    if (seen.size() == DataSetPayloadLength(stored.Kind) + kDataSetFrameBytes)
      Require(BuildDataSetImage(stored.Params, stored.Kind) == std::vector<std::uint8_t>(seen.begin(), seen.end()),
              "a file shown as stored is every byte of the file");
  }
}

// Paths that are no regular file: refused with a reason, never waited on.
void CheckNonRegularFiles()
{
  static bool made = false;
  const std::filesystem::path fifo = Scratch() / "pipe.dat";
#if defined(__unix__) || defined(__APPLE__)
  if (!made)
    made = ::mkfifo(fifo.c_str(), 0600) == 0;
#endif
  for (const std::filesystem::path& path : {fifo, Scratch()}) {
    if (path == fifo && !made)
      continue;
    TDeviceParams params = DefaultParams(DeviceKind::Universal);
    const TDeviceParams before = params;
    std::string reason;
    Require(ReadDataSet(path, DeviceKind::Universal, params, &reason) == DataSetStatus::ReadError && params == before &&
                !reason.empty(),
            "a FIFO or a folder is refused as the file to read, with a reason");
    Require(ReadStoredDataSet(path).Status == DataSetStatus::ReadError, "show refuses a FIFO or a folder");
  }
}

std::vector<std::string> Lines(std::string_view text)
{
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// parmix-cli set on a fresh data set of the kind.
void CheckSet(std::span<const std::uint8_t> input)
{
  if (input.size() < 2)
    return;
  const DeviceKind kind = static_cast<DeviceKind>(input[1] % 3);
  const bool force = (input[1] & 4) != 0;
  StoredDataSet stored;
  stored.Status = DataSetStatus::Ok;
  stored.Kind = kind;
  stored.Params = DefaultParams(kind);
  stored.Params.Sensor = CatalogueOf(kind).front().Code;
  const std::string text(reinterpret_cast<const char*>(input.data() + 2), input.size() - 2);
  const std::vector<std::string> assignments = Lines(text);
  const DataSetEdit edit = EditDataSet(stored, assignments, force);
  if (edit.Status != EditStatus::Ok) {
    Require(!edit.Problems.empty(), "a refused set says why");
    return;
  }
  const TDeviceParams& after = edit.Params;
  for (const std::string& assignment : assignments) {
    const RecordField* field = FindRecordField(assignment.substr(0, assignment.find('=')));
    Require(field != nullptr && IsInDataSetOf(*field, kind), "set changes only fields the kind's file holds");
    Require(force || !IsHeaderField(*field), "set changes the header only with --force");
  }
  Require(IsUtf8(after.MessStelle.text()) || after.MessStelle == stored.Params.MessStelle,
          "a tag set is UTF-8 and never ends inside a character");
  if (!force) {
    const std::vector<std::uint8_t> image = BuildDataSetImage(after, kind);
    const std::vector<std::uint8_t> original = BuildDataSetImage(stored.Params, kind);
    Require(std::equal(image.begin() + 3, image.begin() + 7, original.begin() + 3), "set keeps the header");
    const std::vector<SettingsProblem> had = CheckSettings(stored.Params, kind);
    for (const SettingsProblem& p : CheckSettings(after, kind))
      Require(std::any_of(had.begin(), had.end(), [&](const SettingsProblem& h) { return h.Message == p.Message; }),
              "set adds no settings problem");
  }
  // Saved and read back as parmix-cli show reads it.
  const std::filesystem::path path = Scratch() / "set.dat";
  Require(WriteDataSet(path, after, kind) == DataSetStatus::Ok, "a set file is written");
  const StoredDataSet again = ReadStoredDataSet(path);
  if (again.Status == DataSetStatus::Ok && again.Kind == kind)
    Require(BuildDataSetImage(again.Params, again.Kind) == BuildDataSetImage(after, kind),
            "a set file reads back as it was saved");
  else // a forced header may name another kind (a 265-byte file with variant 0 is an old universal one)
    Require(force, "without --force a set file always reads back as its kind");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::span<const std::uint8_t> file(data, size);
  if (size > 0 && data[0] == 'S') {
    CheckSet(file);
    return 0;
  }
  CheckEveryReader(file);
  CheckFileOnDisk(file);
  CheckNonRegularFiles();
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
