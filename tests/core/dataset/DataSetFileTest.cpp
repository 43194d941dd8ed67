// Reading and writing data-set files on disk: what cannot be read, the read limit, and saving that
// replaces the target atomically.
#include "DataSetTestSupport.h"
#include "dataset/DataSetFile.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace parmix;
using namespace parmix::test;

namespace {

class DataSetRead : public ScratchFolder {};

TEST_F(DataSetRead, FileThatCannotBeReadIsAReadErrorAndChangesNothing)
{
  const TDeviceParams before = UnusualRecord(DeviceKind::Universal);
  for (const std::filesystem::path& path : {folder() / "missing.dat", folder()}) {
    TDeviceParams params = before;
    EXPECT_EQ(ReadDataSet(path, DeviceKind::Universal, params), DataSetStatus::ReadError) << path;
    EXPECT_EQ(params, before);
  }
}

TEST_F(DataSetRead, LooksAtNoMoreThan1024Bytes)
{
  // A sound image followed by anything is longer than its length field says.
  Bytes image = BuildDataSetImage(GoldenUniversal(), DeviceKind::Universal);
  image.resize(5000, 0xAA);
  WriteBytes(folder() / "long.dat", image);
  TDeviceParams params = UnusualRecord(DeviceKind::Universal);
  EXPECT_EQ(ReadDataSet(folder() / "long.dat", DeviceKind::Universal, params), DataSetStatus::Corrupt);

  // A 1024-byte file whose length field says 1019 passes the size check and is refused as an
  // unknown layout; one byte more is cut off at 1024 and no longer matches its length field.
  Bytes big(1024, 0);
  big[0] = 1;
  big[1] = 1019 & 0xFF;
  big[2] = 1019 >> 8;
  WriteBytes(folder() / "big.dat", Resealed(big));
  EXPECT_EQ(ReadDataSet(folder() / "big.dat", DeviceKind::Universal, params), DataSetStatus::Corrupt);
}

TEST_F(DataSetRead, RefusedKindThroughAFileSetsLoadStatusZero)
{
  WriteBytes(folder() / "pt.dat", BuildDataSetImage(GoldenPt(), DeviceKind::Pt));
  TDeviceParams params = UnusualRecord(DeviceKind::Universal);
  EXPECT_EQ(ReadDataSet(folder() / "pt.dat", DeviceKind::Universal, params), DataSetStatus::WrongKind);
  EXPECT_EQ(params.LoadStatus, 0);
}

class DataSetWrite : public ScratchFolder {
protected:
  const TDeviceParams record_ = GoldenTc();
  const Bytes image_ = BuildDataSetImage(GoldenTc(), DeviceKind::Thermocouple);
  const Bytes previous_ = Bytes{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'};
};

TEST_F(DataSetWrite, ReplacesThePreviousFileAndLeavesNoTemporaryFile)
{
  const std::filesystem::path target = folder() / "TC_7_73800_2026-12-11.dat";
  WriteBytes(target, previous_);
  ASSERT_EQ(WriteDataSet(target, record_, DeviceKind::Thermocouple), DataSetStatus::Ok);
  EXPECT_EQ(ReadBytes(target), image_);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"TC_7_73800_2026-12-11.dat"});
}

TEST_F(DataSetWrite, NewFileGetsTheUsualPermissions)
{
  const mode_t mask = ::umask(022);
  const DataSetStatus status = WriteDataSet(folder() / "new.dat", record_, DeviceKind::Thermocouple);
  ::umask(mask);
  ASSERT_EQ(status, DataSetStatus::Ok);
  struct stat info {};
  ASSERT_EQ(::stat((folder() / "new.dat").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644U);
}

TEST_F(DataSetWrite, TargetThatIsAFolderOrInAMissingFolderIsAWriteError)
{
  std::filesystem::create_directory(folder() / "taken.dat");
  EXPECT_EQ(WriteDataSet(folder() / "taken.dat", record_, DeviceKind::Thermocouple), DataSetStatus::WriteError);
  EXPECT_TRUE(std::filesystem::is_directory(folder() / "taken.dat"));
  EXPECT_EQ(WriteDataSet(folder() / "missing" / "x.dat", record_, DeviceKind::Thermocouple), DataSetStatus::WriteError);
  EXPECT_EQ(WriteDataSet(folder() / "", record_, DeviceKind::Thermocouple), DataSetStatus::WriteError);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"taken.dat"});
}

// Restores the file-size limit and the SIGXFSZ disposition of the test process.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit()
  {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(DataSetWrite, WriteFailingHalfwayLeavesThePreviousFileIntact)
{
  const std::filesystem::path target = folder() / "kept.dat";
  WriteBytes(target, previous_);
  DataSetStatus status = DataSetStatus::Ok;
  {
    const FileSizeLimit limit(100); // the disk is "full" after 100 bytes
    status = WriteDataSet(target, record_, DeviceKind::Thermocouple);
  }
  EXPECT_EQ(status, DataSetStatus::WriteError);
  EXPECT_EQ(ReadBytes(target), previous_);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.dat"});
}

TEST_F(DataSetWrite, FolderWithoutWritePermissionLeavesThePreviousFileIntact)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "the superuser writes into any folder";
  const std::filesystem::path target = folder() / "kept.dat";
  WriteBytes(target, previous_);
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  EXPECT_EQ(WriteDataSet(target, record_, DeviceKind::Thermocouple), DataSetStatus::WriteError);
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(ReadBytes(target), previous_);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"kept.dat"});
}

} // namespace
