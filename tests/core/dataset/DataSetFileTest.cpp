// Reading and writing data-set files on disk: what cannot be read, the read limit, and saving that
// replaces the target atomically.
#include "DataSetTestSupport.h"
#include "dataset/DataSetFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

// Paths that are not regular files are refused at once: a FIFO without a writer would block a read
// forever, and a save would replace it (or a device node) with a plain file.
class NonRegularFiles : public ScratchFolder {
protected:
  std::filesystem::path Fifo()
  {
    const std::filesystem::path fifo = folder() / "pipe.dat";
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    return fifo;
  }
};

TEST_F(NonRegularFiles, ReadingAFifoOrAFolderIsARefusalNotAWait)
{
  const std::filesystem::path fifo = Fifo();
  // Run where a hang shows as a failed test instead of a stuck run.
  auto read = std::async(std::launch::async, [&] {
    TDeviceParams params = DefaultParams(DeviceKind::Universal);
    std::string reason;
    const DataSetStatus status = ReadDataSet(fifo, DeviceKind::Universal, params, &reason);
    return std::make_pair(status, reason);
  });
  if (read.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    // Unblock the reader so the test can end.
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
      ::close(writer);
    FAIL() << "reading a FIFO waited for a writer";
  }
  const auto [status, reason] = read.get();
  EXPECT_EQ(status, DataSetStatus::ReadError);
  EXPECT_EQ(reason, "not a regular file");

  std::string folderReason;
  TDeviceParams params = DefaultParams(DeviceKind::Universal);
  EXPECT_EQ(ReadDataSet(folder(), DeviceKind::Universal, params, &folderReason), DataSetStatus::ReadError);
  EXPECT_EQ(folderReason, "Is a directory");
}

TEST_F(NonRegularFiles, SavingOverAFifoOrThroughALinkToOneIsRefused)
{
  const std::filesystem::path fifo = Fifo();
  std::filesystem::create_symlink("pipe.dat", folder() / "link.dat");
  for (const std::filesystem::path& target : {fifo, folder() / "link.dat"}) {
    std::string reason;
    EXPECT_EQ(WriteDataSet(target, GoldenPt(), DeviceKind::Pt, &reason), DataSetStatus::WriteError) << target;
    EXPECT_EQ(reason, "not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"link.dat", "pipe.dat"}));
}

class SaveRespectsTheTarget : public ScratchFolder {
protected:
  const Bytes image_ = BuildDataSetImage(GoldenPt(), DeviceKind::Pt);
  const Bytes previous_ = Bytes{'p', 'r', 'e', 'v'};

  DataSetStatus Save(const std::filesystem::path& target, std::string* reason = nullptr)
  {
    return WriteDataSet(target, GoldenPt(), DeviceKind::Pt, reason);
  }
};

TEST_F(SaveRespectsTheTarget, ReadOnlyFileIsRefusedWithTheReason)
{
  // Also as the superuser, who may write any file: a file without write permission stays as it is.
  const std::filesystem::path target = folder() / "locked.dat";
  WriteBytes(target, previous_);
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  std::string reason;
  EXPECT_EQ(Save(target, &reason), DataSetStatus::WriteError);
  EXPECT_TRUE(reason == "the file is read-only" || reason == "Permission denied") << reason;
  EXPECT_EQ(ReadBytes(target), previous_);
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"locked.dat"});

  const std::string text = DataSetFailureText(DataSetStatus::WriteError, DeviceKind::Pt, target, reason);
  EXPECT_EQ(text, "Fehler beim Schreiben der Datei!\n" + target.string() + ": " + reason);
}

TEST_F(SaveRespectsTheTarget, LinksAreWrittenThroughAndPermissionsKept)
{
  std::filesystem::create_directory(folder() / "real");
  const std::filesystem::path real = folder() / "real" / "anlage.dat";
  WriteBytes(real, previous_);
  std::filesystem::permissions(real, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  std::filesystem::create_symlink("real/anlage.dat", folder() / "first.dat");
  std::filesystem::create_symlink(folder() / "first.dat", folder() / "second.dat"); // a chain, absolute

  ASSERT_EQ(Save(folder() / "second.dat"), DataSetStatus::Ok);
  EXPECT_EQ(ReadBytes(real), image_);
  EXPECT_TRUE(std::filesystem::is_symlink(folder() / "first.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder() / "second.dat"));
  EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write |
                                                             std::filesystem::perms::group_read);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"first.dat", "real", "second.dat"}));

  // A link whose target does not exist yet creates that target.
  std::filesystem::create_symlink("real/new.dat", folder() / "dangling.dat");
  ASSERT_EQ(Save(folder() / "dangling.dat"), DataSetStatus::Ok);
  EXPECT_EQ(ReadBytes(folder() / "real" / "new.dat"), image_);
  EXPECT_TRUE(std::filesystem::is_symlink(folder() / "dangling.dat"));
}

TEST_F(SaveRespectsTheTarget, NonAsciiPathsAndBlanks)
{
  const std::filesystem::path dir = folder() / "Pr\xC3\xBC" "f datei";
  std::filesystem::create_directory(dir);
  ASSERT_EQ(Save(dir / "anlage \xC3\xA9t\xC3\xA9.dat"), DataSetStatus::Ok);
  TDeviceParams params = DefaultParams(DeviceKind::Pt);
  EXPECT_EQ(ReadDataSet(dir / "anlage \xC3\xA9t\xC3\xA9.dat", DeviceKind::Pt, params), DataSetStatus::Ok);
}

TEST_F(SaveRespectsTheTarget, TemporariesOfInterruptedSavesAreRemoved)
{
  const std::filesystem::path target = folder() / "F.dat";
  WriteBytes(target, previous_);
  // Left by processes that no longer run (pid 2^22 + 1 lies above the kernel's highest pid), by this
  // process, and one of another file; only the first kind is stale.
  const std::string gone = ".F.dat.4194305-00000000deadbeef.tmp";
  const std::string mine = ".F.dat." + std::to_string(::getpid()) + "-0000000000000001.tmp";
  for (const std::string& name : {gone, mine, std::string(".G.dat.4194305-00000000deadbeef.tmp")})
    WriteBytes(folder() / name, previous_);
  ASSERT_EQ(Save(target), DataSetStatus::Ok);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{mine, ".G.dat.4194305-00000000deadbeef.tmp", "F.dat"}));
}

TEST_F(SaveRespectsTheTarget, FolderWithoutWritePermissionNamesTheReason)
{
  if (::geteuid() == 0)
    GTEST_SKIP() << "the superuser writes into any folder";
  const std::filesystem::path target = folder() / "kept.dat";
  WriteBytes(target, previous_);
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  std::string reason;
  EXPECT_EQ(Save(target, &reason), DataSetStatus::WriteError);
  std::filesystem::permissions(folder(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(reason, "Permission denied");
}

// A device was read, then a file opened into the same record and saved under a new name: the new file
// holds the serial number the opened file came with, never the device's read before.
TEST_F(DataSetRead, FileSavedAgainAfterADeviceReadKeepsItsOwnSerialNumber)
{
  TDeviceParams stored = GoldenUniversal();
  stored.SerialNo = 4711;
  WriteBytes(folder() / "tank1.dat", BuildDataSetImage(stored, DeviceKind::Universal));
  TDeviceParams window = UnusualRecord(DeviceKind::Universal); // as a device read left it
  window.SerialNo = 100001;
  ASSERT_EQ(ReadDataSet(folder() / "tank1.dat", DeviceKind::Universal, window), DataSetStatus::Ok);
  ASSERT_EQ(WriteDataSet(folder() / "tank2.dat", window, DeviceKind::Universal), DataSetStatus::Ok);

  TDeviceParams reopened = DefaultParams(DeviceKind::Universal);
  ASSERT_EQ(ReadDataSet(folder() / "tank2.dat", DeviceKind::Universal, reopened), DataSetStatus::Ok);
  EXPECT_EQ(reopened.SerialNo, 4711U);
  EXPECT_EQ(reopened.DeviceText, stored.DeviceText);
}

// A process that leaves a temporary as a save killed between naming it and renaming it does, and
// that then ends or keeps running.
class ProcessWithTemporary {
public:
  ProcessWithTemporary(const std::filesystem::path& target, bool keepRunning)
  {
    int ready[2];
    if (::pipe(ready) != 0 || ::pipe(release_) != 0)
      return;
    pid_ = ::fork();
    if (pid_ == 0) {
      const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "-00000000000000ab.tmp";
      const int fd = ::open((target.parent_path() / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      char byte = fd >= 0 ? 1 : 0;
      (void)!::write(ready[1], &byte, 1);
      if (keepRunning)
        (void)!::read(release_[0], &byte, 1);
      ::_exit(0);
    }
    char byte = 0;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    name_ = "." + target.filename().string() + "." + std::to_string(pid_) + "-00000000000000ab.tmp";
    if (!keepRunning)
      End();
  }
  ~ProcessWithTemporary() { End(); }
  void End()
  {
    if (pid_ <= 0)
      return;
    (void)!::write(release_[1], "x", 1);
    ::waitpid(pid_, nullptr, 0);
    ::close(release_[0]);
    ::close(release_[1]);
    pid_ = -1;
  }
  const std::string& Name() const { return name_; }

private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  std::string name_;
};

// The temporary a killed save left is gone once the file is opened or saved again; one whose save
// still runs stays.
TEST_F(SaveRespectsTheTarget, ATemporaryOfAKilledSaveGoesAtTheNextOpenOrSave)
{
  const struct {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Use;
  } uses[] = {
      {"open", [](const std::filesystem::path& f) {
         TDeviceParams p = DefaultParams(DeviceKind::Pt);
         EXPECT_EQ(ReadDataSet(f, DeviceKind::Pt, p), DataSetStatus::Ok);
       }},
      {"save", [this](const std::filesystem::path& f) { EXPECT_EQ(Save(f), DataSetStatus::Ok); }},
  };
  for (const auto& use : uses) {
    const std::filesystem::path target = folder() / (std::string(use.Name) + ".dat");
    WriteBytes(target, image_);
    const ProcessWithTemporary killed(target, false);
    ProcessWithTemporary running(target, true);
    ASSERT_TRUE(std::filesystem::exists(folder() / killed.Name())) << use.Name;
    use.Use(target);
    EXPECT_FALSE(std::filesystem::exists(folder() / killed.Name())) << use.Name;
    EXPECT_TRUE(std::filesystem::exists(folder() / running.Name())) << use.Name << ": its save still runs";
    running.End();
    std::filesystem::remove(folder() / running.Name());
  }
}

} // namespace
