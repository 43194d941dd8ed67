/*
 * Checks FileDeviceKind, which takes the kind from bytes 3 and 4 of a file without checking its
 * length or checksum, and reports a table row 0 to 2 or -1. A file that cannot be opened gets its
 * own status and message. ReadStoredDataSet calls a correctly sealed file of an unknown variant
 * unknown, and a damaged one damaged.
 */
#include "DataSetTestSupport.h"
#include "Crc16.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileDeviceKind.h"
#include "dataset/StoredDataSet.h"

#include <gtest/gtest.h>

using namespace parmix;
using namespace parmix::test;

namespace {

// Each test gets its own scratch folder for the files it writes.
class FileDeviceKindTest : public ScratchFolder {};

TEST_F(FileDeviceKindTest, KindFromBytesThreeAndFour)
{
  struct Row {
    const char* Name;
    Bytes Content;
    FileKindStatus Status;
    int Row;
  };
  // The rows map type 2 with variant 8 to row 2 and with variant 2 to row 1. Both universal
  // layouts give row 0, and the surrounding bytes play no part.
  const Row rows[] = {
      {"universal", ReadBytes(GoldenPath("dataset-universal.dat")), FileKindStatus::Found, 0},
      {"older universal", ReadBytes(GoldenPath("dataset-universal-old.dat")), FileKindStatus::Found, 0},
      {"pt", ReadBytes(GoldenPath("dataset-pt.dat")), FileKindStatus::Found, 1},
      {"tc", ReadBytes(GoldenPath("dataset-tc.dat")), FileKindStatus::Found, 2},
      {"five bytes are enough", {0, 0, 0, 2, 8}, FileKindStatus::Found, 2},
      {"only the kind bytes count", {9, 9, 9, 2, 2, 9}, FileKindStatus::Found, 1},
      {"unknown variant", {1, 4, 1, 2, 5, 0, 0, 0, 0, 0, 0}, FileKindStatus::NoKind, -1},
      {"missing byte 4 reads as 0xFF", {1, 4, 1, 2}, FileKindStatus::NoKind, -1},
      {"empty", {}, FileKindStatus::NoKind, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Every row reuses the same name; WriteBytes truncates, so each read sees only that row's
    // bytes.
    WriteBytes(folder() / "file.dat", row.Content);
    const FileKindResult result = FileDeviceKind(folder() / "file.dat");
    EXPECT_EQ(result.Status, row.Status);
    EXPECT_EQ(result.row(), row.Row);
  }
}

TEST_F(FileDeviceKindTest, FileThatCannotBeOpenedIsNotTheSameAsNoKind)
{
  // A missing file is ReadError and not NoKind, and the two map to different messages under the
  // "main." prefix.
  const FileKindResult missing = FileDeviceKind(folder() / "missing.dat");
  EXPECT_EQ(missing.Status, FileKindStatus::ReadError);
  EXPECT_EQ(missing.row(), -1);
  EXPECT_EQ(FileKindMessage(FileKindStatus::ReadError).Id, "main.rsfehlerbeimlesenderda");
  EXPECT_EQ(FileKindMessage(FileKindStatus::ReadError).Builtin, "Fehler beim Lesen der Datei!");
  EXPECT_EQ(FileKindMessage(FileKindStatus::NoKind).Id, "main.rsdateifehlerhaft");
  EXPECT_EQ(FileKindMessage(FileKindStatus::NoKind).Builtin, "Datei fehlerhaft!");
  EXPECT_EQ(FileKindMessage(FileKindStatus::Found).Id, "");
}

// A data set sealed whole (length and checksum right) for a kind this program does not know says that
// its type is unknown; the same file with a broken checksum is damaged.
TEST_F(FileDeviceKindTest, ASealedDataSetOfAnUnknownTypeSaysSoAndADamagedOneIsDamaged)
{
  // The variant is changed and the image resealed by hand, so length and checksum fit and only the
  // kind is unknown.
  std::vector<std::uint8_t> image = BuildDataSetImage(DefaultParams(DeviceKind::Pt), DeviceKind::Pt);
  image[4] = 0x7E; // a variant no kind has
  const std::size_t checked = image.size() - 2;
  const std::uint16_t crc = Crc16Arc(std::span<const std::uint8_t>(image).first(checked));
  image[checked] = static_cast<std::uint8_t>(crc & 0xFF);
  image[checked + 1] = static_cast<std::uint8_t>(crc >> 8);
  std::vector<std::uint8_t> damaged = image;
  // Flipping the low checksum byte breaks only the seal, with the same variant.
  damaged[checked] ^= 0xFF;
  const struct { const char* name; std::vector<std::uint8_t> bytes; const char* message; } cases[] = {
      {"sealed", image, "main.rsunbekannterdateityp"},
      {"damaged", damaged, "main.rsdateifehlerhaft"},
      {"short", {1, 4, 1, 2, 0x7E}, "main.rsdateifehlerhaft"},
  };
  for (const auto& c : cases) {
    WriteBytes(folder() / "file.dat", c.bytes);
    const StoredDataSet stored = ReadStoredDataSet(folder() / "file.dat");
    // All three report Corrupt; only the message id tells an unknown type from damage.
    EXPECT_EQ(stored.Status, DataSetStatus::Corrupt) << c.name;
    EXPECT_EQ(stored.Message.Id, c.message) << c.name;
  }
}

} // namespace
