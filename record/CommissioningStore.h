#pragma once
// The commissioning record's database through Qt SQL: the same code for SQLite and PostgreSQL.
// Opening creates the first schema in an empty database and migrates an older one forward, under
// the database's write lock so two programs opening at once migrate once; a database of a newer
// schema than this program knows is refused (nothing is written into it). Each entry is one
// transaction: a crash or a killed process leaves the whole entry or none of it.
#include "DatabaseLocation.h"
#include "record/CommissioningEntry.h"

#include <QSqlError>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parmix {

class CommissioningStore {
public:
  static constexpr int kSchemaVersion = 2; // 1: entries and configurations; 2: entry keys, indexes

  explicit CommissioningStore(DatabaseLocation location);
  ~CommissioningStore();
  CommissioningStore(const CommissioningStore&) = delete;
  CommissioningStore& operator=(const CommissioningStore&) = delete;

  // Opens (creating an SQLite file and its folder) and brings the schema up to date. False and a
  // message in the user's language when the database cannot be opened, is locked past the wait, is
  // down, or has a newer schema.
  bool Open(std::string* message);
  bool IsOpen() const;
  void Close();
  int SchemaVersion() const { return schema_; }
  const DatabaseLocation& Location() const { return location_; }

  // Stores the entry in one transaction and returns its id; an entry whose key is stored already
  // (sent again from the queue) is not stored twice and gives the stored id. nullopt and a message
  // when it cannot be stored; the database is then as before.
  std::optional<std::int64_t> Add(const CommissioningEntry& entry, std::string* message);
  // Every entry newest first, without its configurations.
  std::optional<std::vector<CommissioningEntry>> List(std::string* message);
  // One entry with its configurations; nullopt and a message when there is none with that id.
  std::optional<CommissioningEntry> Load(std::int64_t id, std::string* message);

  // For tests: create and migrate only up to this schema (an older program's database), and run
  // a step inside each entry's transaction after its first row (to stop a writer there).
  void SetHighestSchema(int version) { highest_ = version; }
  void SetInsideEntryStep(std::function<void()> step) { insideEntry_ = std::move(step); }

private:
  bool Migrate(std::string* message);
  QSqlError BeginWrite(); // an invalid error when the transaction began

  DatabaseLocation location_;
  QString connection_;
  int schema_ = 0;
  int highest_ = kSchemaVersion;
  std::function<void()> insideEntry_;
};

// The store databaseText chooses (as --db takes it; empty: PARMIX_DB, the setting, the default
// file), not opened yet; nullptr and why, in the user's language, when the text names no database.
std::unique_ptr<CommissioningStore> ChosenStore(const QString& databaseText, std::string* problem);

} // namespace parmix
