#include "CommissioningStore.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace parmix {
namespace {

bool IsPostgres(const DatabaseLocation& l) { return l.Kind == DatabaseLocation::Engine::PostgreSQL; }

// The two engines differ only in the type of the generated key and of the bytes.
QStringList SchemaStatements(int version, bool postgres)
{
  const QString key = postgres ? QStringLiteral("BIGSERIAL PRIMARY KEY") : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
  const QString bytes = postgres ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
  if (version == 1)
    return {QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
            QStringLiteral("CREATE TABLE entries (id %1, recorded_at VARCHAR(20) NOT NULL, user_name TEXT NOT NULL, "
                           "machine TEXT NOT NULL, port TEXT NOT NULL, kind VARCHAR(8) NOT NULL, firmware INTEGER NOT NULL, "
                           "serial_no BIGINT NOT NULL, tag TEXT NOT NULL, operation VARCHAR(16) NOT NULL, "
                           "succeeded INTEGER NOT NULL, outcome TEXT NOT NULL)")
                .arg(key),
            QStringLiteral("CREATE TABLE configurations (entry_id BIGINT NOT NULL REFERENCES entries(id), "
                           "side VARCHAR(8) NOT NULL, data %1 NOT NULL, PRIMARY KEY (entry_id, side))")
                .arg(bytes),
            QStringLiteral("CREATE INDEX entries_time ON entries (recorded_at)"),
            QStringLiteral("INSERT INTO schema_version (version) VALUES (1)")};
  // 2: an entry carries a unique key, so an entry sent again from the queue is stored once; the
  // filters' columns get indexes.
  return {QStringLiteral("ALTER TABLE entries ADD COLUMN entry_key VARCHAR(40)"),
          QStringLiteral("CREATE UNIQUE INDEX entries_key ON entries (entry_key)"),
          QStringLiteral("CREATE INDEX entries_serial ON entries (serial_no)"),
          QStringLiteral("CREATE INDEX entries_tag ON entries (tag)"),
          QStringLiteral("UPDATE schema_version SET version = 2")};
}

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Std(const QString& s) { return s.toStdString(); }

QString ErrorText(const QSqlError& error)
{
  QString text = error.text().trimmed();
  return text.isEmpty() ? QStringLiteral("unknown error") : text;
}

QByteArray Bytes(const std::vector<std::uint8_t>& image)
{
  return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

std::vector<std::uint8_t> Image(const QVariant& value)
{
  const QByteArray bytes = value.toByteArray();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

constexpr char kColumns[] = "id, recorded_at, user_name, machine, port, kind, firmware, serial_no, tag, operation, "
                            "succeeded, outcome";

CommissioningEntry EntryOfRow(const QSqlQuery& q)
{
  CommissioningEntry e;
  e.Id = q.value(0).toLongLong();
  e.Time = Std(q.value(1).toString());
  e.User = Std(q.value(2).toString());
  e.Machine = Std(q.value(3).toString());
  e.Port = Std(q.value(4).toString());
  e.Kind = KindOfTypeNumber(Std(q.value(5).toString())).value_or(DeviceKind::Universal);
  e.Firmware = static_cast<std::uint16_t>(q.value(6).toUInt());
  e.SerialNo = static_cast<std::uint32_t>(q.value(7).toLongLong());
  e.Tag = Std(q.value(8).toString());
  e.Operation = OperationOfName(Std(q.value(9).toString())).value_or(RecordOperation::Write);
  e.Succeeded = q.value(10).toInt() != 0;
  e.Outcome = Std(q.value(11).toString());
  return e;
}

} // namespace

CommissioningStore::CommissioningStore(DatabaseLocation location) : location_(std::move(location))
{
  static std::atomic<int> counter{0};
  connection_ = QStringLiteral("parmix-record-%1").arg(++counter);
}

CommissioningStore::~CommissioningStore()
{
  Close();
  QSqlDatabase::removeDatabase(connection_);
}

bool CommissioningStore::IsOpen() const
{
  return QSqlDatabase::contains(connection_) && QSqlDatabase::database(connection_, false).isOpen();
}

void CommissioningStore::Close()
{
  if (QSqlDatabase::contains(connection_))
    QSqlDatabase::database(connection_, false).close();
  schema_ = 0;
}

bool CommissioningStore::Open(std::string* message)
{
  if (IsOpen())
    return true;
  const bool postgres = IsPostgres(location_);
  QSqlDatabase db = QSqlDatabase::contains(connection_)
                        ? QSqlDatabase::database(connection_, false)
                        : QSqlDatabase::addDatabase(postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connection_);
  const auto fail = [&](const QString& reason) {
    *message = FormatText(Tr(rs::record::rsdbnichtoeffnen), {Std(location_.Shown()), Std(reason)});
    db.close();
    return false;
  };
  if (!db.isValid())
    return fail(QStringLiteral("the Qt SQL driver %1 is not installed").arg(postgres ? "QPSQL" : "QSQLITE"));
  if (postgres) {
    db.setHostName(location_.Host);
    db.setPort(location_.Port);
    db.setDatabaseName(location_.Database);
    db.setUserName(location_.User);
    db.setPassword(location_.Password);
    QString options = location_.Options;
    if (!options.contains(QLatin1String("connect_timeout")))
      options += (options.isEmpty() ? QString() : QStringLiteral(";")) +
                 QStringLiteral("connect_timeout=%1").arg(std::max(2, location_.BusyTimeoutMs / 1000));
    db.setConnectOptions(options);
  } else {
    const QFileInfo file(location_.Path);
    if (!QDir().mkpath(file.absolutePath()))
      return fail(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(file.absolutePath())));
    db.setDatabaseName(location_.Path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(location_.BusyTimeoutMs));
  }
  if (!db.open())
    return fail(ErrorText(db.lastError()));
  if (!postgres) {
    QSqlQuery pragma(db);
    // An SQLite file that is no database fails here, at its first read.
    if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")) || !pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
      return fail(ErrorText(pragma.lastError()));
  }
  if (!Migrate(message)) {
    db.close();
    return false;
  }
  return true;
}

QSqlError CommissioningStore::BeginWrite()
{
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!IsPostgres(location_)) {
    // Take the write lock at the start (waiting up to the busy time), so that a read inside the
    // transaction never has to be upgraded to a write under another writer.
    QSqlQuery begin(db);
    return begin.exec(QStringLiteral("BEGIN IMMEDIATE")) ? QSqlError() : begin.lastError();
  }
  return db.transaction() ? QSqlError() : db.lastError();
}

bool CommissioningStore::Migrate(std::string* message)
{
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  const bool postgres = IsPostgres(location_);
  const auto readVersion = [&]() -> int {
    if (!db.tables().contains(QStringLiteral("schema_version")))
      return 0;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT max(version) FROM schema_version")) || !q.next())
      return -1;
    return q.value(0).toInt();
  };
  const auto newer = [&](int version) {
    *message = FormatText(Tr(rs::record::rsdbschemaneuer),
                          {Std(location_.Shown()), std::to_string(version), std::to_string(kSchemaVersion)});
    return false;
  };
  const auto failed = [&](const QSqlError& error) {
    *message = FormatText(Tr(rs::record::rsdbnichtoeffnen), {Std(location_.Shown()), Std(ErrorText(error))});
    return false;
  };

  int version = readVersion();
  if (version > kSchemaVersion)
    return newer(version);
  if (version == highest_ || (version > 0 && version > highest_)) {
    schema_ = version;
    return true;
  }
  // Create or migrate under the write lock; another program may have done it meanwhile.
  if (const QSqlError error = BeginWrite(); error.isValid())
    return failed(error);
  QSqlQuery q(db);
  if (postgres && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(73000)"))) {
    db.rollback();
    return failed(q.lastError());
  }
  version = readVersion();
  if (version < 0 || version > kSchemaVersion) {
    const QSqlError error = q.lastError();
    db.rollback();
    return version < 0 ? failed(error) : newer(version);
  }
  for (int next = version + 1; next <= highest_; ++next)
    for (const QString& statement : SchemaStatements(next, postgres))
      if (!q.exec(statement)) {
        const QSqlError error = q.lastError();
        db.rollback();
        return failed(error);
      }
  if (!db.commit())
    return failed(db.lastError());
  schema_ = std::max(version, highest_);
  return true;
}

std::optional<std::int64_t> CommissioningStore::Add(const CommissioningEntry& entry, std::string* message)
{
  if (const std::string problem = EntryProblem(entry); !problem.empty()) {
    *message = FormatText(Tr(rs::record::rseintragfehlerhaft), {problem});
    return std::nullopt;
  }
  if (!Open(message))
    return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  const auto failed = [&](const QSqlError& error) -> std::optional<std::int64_t> {
    db.rollback();
    *message = FormatText(Tr(rs::record::rsdbschreiben), {Std(location_.Shown()), Std(ErrorText(error))});
    return std::nullopt;
  };
  if (const QSqlError error = BeginWrite(); error.isValid())
    return failed(error);
  const bool keyed = schema_ >= 2 && !entry.Key.empty();
  QSqlQuery q(db);
  if (keyed) {
    q.prepare(QStringLiteral("SELECT id FROM entries WHERE entry_key = ?"));
    q.addBindValue(Text(entry.Key));
    if (!q.exec())
      return failed(q.lastError());
    if (q.next()) {
      const std::int64_t id = q.value(0).toLongLong();
      q.finish();
      db.commit();
      return id;
    }
  }
  q.prepare(QStringLiteral("INSERT INTO entries (recorded_at, user_name, machine, port, kind, firmware, serial_no, tag, "
                           "operation, succeeded, outcome%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2) RETURNING id")
                .arg(keyed ? QStringLiteral(", entry_key") : QString(), keyed ? QStringLiteral(", ?") : QString()));
  for (const QVariant& value :
       {QVariant(Text(entry.Time)), QVariant(Text(entry.User)), QVariant(Text(entry.Machine)), QVariant(Text(entry.Port)),
        QVariant(Text(std::string(TypeNumberOf(entry.Kind)))), QVariant(int{entry.Firmware}),
        QVariant(static_cast<qlonglong>(entry.SerialNo)), QVariant(Text(entry.Tag)),
        QVariant(Text(std::string(OperationName(entry.Operation)))), QVariant(entry.Succeeded ? 1 : 0),
        QVariant(Text(entry.Outcome))})
    q.addBindValue(value);
  if (keyed)
    q.addBindValue(Text(entry.Key));
  if (!q.exec() || !q.next())
    return failed(q.lastError());
  const std::int64_t id = q.value(0).toLongLong();
  q.finish();
  if (insideEntry_)
    insideEntry_();
  for (const auto& [side, image] : {std::pair{"before", &entry.Before}, std::pair{"after", &entry.After}}) {
    if (image->empty())
      continue;
    q.prepare(QStringLiteral("INSERT INTO configurations (entry_id, side, data) VALUES (?, ?, ?)"));
    q.addBindValue(static_cast<qlonglong>(id));
    q.addBindValue(QString::fromLatin1(side));
    q.addBindValue(Bytes(*image));
    if (!q.exec())
      return failed(q.lastError());
  }
  if (!db.commit())
    return failed(db.lastError());
  return id;
}

std::optional<std::vector<CommissioningEntry>> CommissioningStore::List(std::string* message)
{
  if (!Open(message))
    return std::nullopt;
  QSqlQuery q(QSqlDatabase::database(connection_, false));
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT %1 FROM entries ORDER BY recorded_at DESC, id DESC").arg(QLatin1String(kColumns)))) {
    *message = FormatText(Tr(rs::record::rsdblesen), {Std(location_.Shown()), Std(ErrorText(q.lastError()))});
    return std::nullopt;
  }
  std::vector<CommissioningEntry> entries;
  while (q.next())
    entries.push_back(EntryOfRow(q));
  return entries;
}

std::optional<CommissioningEntry> CommissioningStore::Load(std::int64_t id, std::string* message)
{
  if (!Open(message))
    return std::nullopt;
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery q(db);
  const auto failed = [&]() -> std::optional<CommissioningEntry> {
    *message = FormatText(Tr(rs::record::rsdblesen), {Std(location_.Shown()), Std(ErrorText(q.lastError()))});
    return std::nullopt;
  };
  q.prepare(QStringLiteral("SELECT %1%2 FROM entries WHERE id = ?")
                .arg(QLatin1String(kColumns), schema_ >= 2 ? QStringLiteral(", entry_key") : QString()));
  q.addBindValue(static_cast<qlonglong>(id));
  if (!q.exec())
    return failed();
  if (!q.next()) {
    *message = FormatText(Tr(rs::record::rseintragunbekannt), {std::to_string(id)});
    return std::nullopt;
  }
  CommissioningEntry entry = EntryOfRow(q);
  if (schema_ >= 2)
    entry.Key = Std(q.value(12).toString());
  q.prepare(QStringLiteral("SELECT side, data FROM configurations WHERE entry_id = ?"));
  q.addBindValue(static_cast<qlonglong>(id));
  if (!q.exec())
    return failed();
  while (q.next())
    (q.value(0).toString() == QLatin1String("before") ? entry.Before : entry.After) = Image(q.value(1));
  return entry;
}

std::unique_ptr<CommissioningStore> ChosenStore(const QString& databaseText, std::string* problem)
{
  const QString text = ChosenDatabaseText(databaseText);
  QString error;
  const std::optional<DatabaseLocation> location = ParseDatabaseLocation(text, &error);
  if (!location) {
    *problem = FormatText(Tr(rs::record::rsdbadresse), {(text + QStringLiteral(": ") + error).toStdString()});
    return nullptr;
  }
  return std::make_unique<CommissioningStore>(*location);
}

} // namespace parmix
