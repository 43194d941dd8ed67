#pragma once
// What the writing paths call after each write, verify and compare: one entry into the commissioning
// record. The device operation has run and reported its own outcome already; recording never
// changes it. An entry that cannot be stored (database unreachable, locked, of a newer schema) is
// kept in the local queue and written, oldest first, before the next entry once the database is back.
//
//   CommissioningRecorder recorder;                   // --db / PARMIX_DB / setting / default file
//   const RecordResult r = recorder.Record(RecordOperation::Write, report.Succeeded, outcomeText,
//                                          portName, kind, &deviceBefore, &written);
//   if (!r.Message.empty()) show r.Message (a warning; the write itself stands)
#include "CommissioningStore.h"
#include "DatabaseLocation.h"
#include "record/CommissioningEntry.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace parmix {

struct RecordResult {
  bool Stored = false;   // in the database now
  bool Queued = false;   // kept in the local queue instead
  std::int64_t Id = 0;   // the entry's number when stored
  std::string Message;   // empty when stored without trouble; else what went wrong, for the user
};

class CommissioningRecorder {
public:
  // The database chosen by databaseText (as --db takes it; empty: PARMIX_DB, the setting, the
  // default file) and the queue file beside the default database.
  explicit CommissioningRecorder(const QString& databaseText = QString());
  CommissioningRecorder(DatabaseLocation location, std::filesystem::path queueFile);
  ~CommissioningRecorder();

  // One entry: the time is now, the user and machine are this session's, the identity (firmware,
  // serial number, tag) comes from after, else before; either may be null (nothing was read).
  RecordResult Record(RecordOperation operation, bool succeeded, const std::string& outcome, const std::string& port,
                      DeviceKind kind, const TDeviceParams* before, const TDeviceParams* after);
  RecordResult Record(CommissioningEntry entry);

  // Writes what the queue holds, oldest first; false and a message when some of it stays queued.
  bool FlushQueue(std::string* message);
  std::size_t QueuedCount() const;
  const std::filesystem::path& QueueFile() const { return queueFile_; }

  // The store the recorder writes to (opened when first needed), for tests and the window.
  CommissioningStore* Store() { return store_.get(); }

private:
  bool Enqueue(const CommissioningEntry& entry, std::string* message);

  std::unique_ptr<CommissioningStore> store_;
  std::filesystem::path queueFile_;
  std::string locationProblem_; // a database text that names no database
};

// The queue file in the user's data folder.
std::filesystem::path DefaultQueueFile();

} // namespace parmix
