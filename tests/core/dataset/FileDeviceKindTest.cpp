#include "DataSetTestSupport.h"
#include "dataset/FileDeviceKind.h"

#include <gtest/gtest.h>

using namespace parmix;
using namespace parmix::test;

namespace {

class FileDeviceKindTest : public ScratchFolder {};

TEST_F(FileDeviceKindTest, KindFromBytesThreeAndFour)
{
  struct Row {
    const char* Name;
    Bytes Content;
    FileKindStatus Status;
    int Row;
  };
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
    WriteBytes(folder() / "file.dat", row.Content);
    const FileKindResult result = FileDeviceKind(folder() / "file.dat");
    EXPECT_EQ(result.Status, row.Status);
    EXPECT_EQ(result.row(), row.Row);
  }
}

TEST_F(FileDeviceKindTest, FileThatCannotBeOpenedIsNotTheSameAsNoKind)
{
  const FileKindResult missing = FileDeviceKind(folder() / "missing.dat");
  EXPECT_EQ(missing.Status, FileKindStatus::ReadError);
  EXPECT_EQ(missing.row(), -1);
  EXPECT_EQ(FileKindMessage(FileKindStatus::ReadError).Id, "main.rsfehlerbeimlesenderda");
  EXPECT_EQ(FileKindMessage(FileKindStatus::ReadError).Builtin, "Fehler beim Lesen der Datei!");
  EXPECT_EQ(FileKindMessage(FileKindStatus::NoKind).Id, "main.rsdateifehlerhaft");
  EXPECT_EQ(FileKindMessage(FileKindStatus::NoKind).Builtin, "Datei fehlerhaft!");
  EXPECT_EQ(FileKindMessage(FileKindStatus::Found).Id, "");
}

} // namespace
