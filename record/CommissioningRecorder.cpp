#include "CommissioningRecorder.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "record/PendingEntries.h"

#include <QDir>
#include <QLockFile>
#include <QSysInfo>

namespace parmix {
namespace {

// The login name as the environment gives it (USER, LOGNAME on Unix, USERNAME on Windows); where
// none is set (a service, a bare container) the name of the home folder.
std::string UserName()
{
  for (const char* variable : {"USER", "LOGNAME", "USERNAME"})
    if (const QString user = qEnvironmentVariable(variable); !user.isEmpty())
      return user.toStdString();
  return QDir::home().dirName().toStdString();
}

// Serialises the queue's read-change-write between programs recording at the same time.
class QueueLock {
public:
  explicit QueueLock(const std::filesystem::path& queue)
      : lock_(QString::fromStdString(queue.string() + ".lock"))
  {
    std::error_code error;
    std::filesystem::create_directories(queue.parent_path(), error);
    locked_ = lock_.tryLock(10000);
  }
  bool Locked() const { return locked_; }

private:
  QLockFile lock_;
  bool locked_ = false;
};

} // namespace

std::filesystem::path DefaultQueueFile()
{
  // From UTF-16: wide on Windows (a user folder "C:\\Users\\Jürgen" stays whole), UTF-8 elsewhere.
  return std::filesystem::path(RecordDataFolder().toStdU16String()) / "commissioning-record-queue.bin";
}

CommissioningRecorder::CommissioningRecorder(const QString& databaseText) : queueFile_(DefaultQueueFile())
{
  const QString text = ChosenDatabaseText(databaseText);
  QString error;
  auto location = ParseDatabaseLocation(text, &error);
  if (!location)
    locationProblem_ = FormatText(Tr(rs::record::rsdbadresse), {(text + QStringLiteral(": ") + error).toStdString()});
  store_ = std::make_unique<CommissioningStore>(location.value_or(DefaultDatabaseLocation()));
}

CommissioningRecorder::CommissioningRecorder(DatabaseLocation location, std::filesystem::path queueFile)
    : store_(std::make_unique<CommissioningStore>(std::move(location))), queueFile_(std::move(queueFile))
{
}

CommissioningRecorder::~CommissioningRecorder() = default;

RecordResult CommissioningRecorder::Record(RecordOperation operation, bool succeeded, const std::string& outcome,
                                           const std::string& port, DeviceKind kind, const TDeviceParams* before,
                                           const TDeviceParams* after)
{
  CommissioningEntry entry = MakeEntry(operation, succeeded, outcome, kind, before, after);
  entry.Port = port;
  return Record(std::move(entry));
}

RecordResult CommissioningRecorder::Record(CommissioningEntry entry)
{
  RecordResult result;
  if (entry.User.empty())
    entry.User = UserName();
  if (entry.Machine.empty())
    entry.Machine = QSysInfo::machineHostName().toStdString();
  if (entry.Key.empty())
    entry.Key = NewEntryKey();
  // An entry that no database would take is refused at once; queued, it would block the queue.
  if (const std::string problem = EntryProblem(entry); !problem.empty()) {
    result.Message = FormatText(Tr(rs::record::rseintragfehlerhaft), {problem});
    return result;
  }
  std::string message = locationProblem_;
  if (message.empty() && FlushQueue(&message)) {
    if (const auto id = store_->Add(entry, &message)) {
      result.Stored = true;
      result.Id = *id;
      return result;
    }
    store_->Close(); // opened again next time: the server may be back, the lock gone
  }
  result.Queued = Enqueue(entry, &message);
  result.Message = message;
  return result;
}

bool CommissioningRecorder::Enqueue(const CommissioningEntry& entry, std::string* message)
{
  const QueueLock lock(queueFile_);
  std::string reason = "the queue is in use by another program";
  if (lock.Locked()) {
    auto queue = LoadPendingEntries(queueFile_, &reason);
    if (queue) {
      queue->push_back(entry);
      if (SavePendingEntries(queueFile_, *queue, &reason)) {
        *message += (message->empty() ? "" : "\n") + FormatText(Tr(rs::record::rswarteschlange), {queueFile_.string()});
        return true;
      }
    }
  }
  *message += (message->empty() ? "" : "\n") + FormatText(Tr(rs::record::rswarteschlangefehler), {queueFile_.string(), reason});
  return false;
}

bool CommissioningRecorder::FlushQueue(std::string* message)
{
  std::error_code error;
  if (!std::filesystem::exists(queueFile_, error))
    return true;
  const QueueLock lock(queueFile_);
  std::string reason = "the queue is in use by another program";
  auto queue = lock.Locked() ? LoadPendingEntries(queueFile_, &reason) : std::nullopt;
  if (!queue) {
    *message = FormatText(Tr(rs::record::rswarteschlangefehler), {queueFile_.string(), reason});
    return false;
  }
  // Each stored entry leaves the queue at once: a crash in between stores it again later, and its
  // key keeps it from being stored twice.
  while (!queue->empty()) {
    if (!store_->Add(queue->front(), message)) {
      store_->Close();
      return false;
    }
    queue->erase(queue->begin());
    if (!SavePendingEntries(queueFile_, *queue, &reason)) {
      *message = FormatText(Tr(rs::record::rswarteschlangefehler), {queueFile_.string(), reason});
      return false;
    }
  }
  return true;
}

std::size_t CommissioningRecorder::QueuedCount() const
{
  std::string reason;
  const auto queue = LoadPendingEntries(queueFile_, &reason);
  return queue ? queue->size() : 0;
}

} // namespace parmix
