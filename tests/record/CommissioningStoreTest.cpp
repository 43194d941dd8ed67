// The commissioning record's database, the same cases on SQLite and on a PostgreSQL cluster the
// test starts itself: writes, a failed verify, a compare, restoring a configuration, migration from
// the first schema, a newer schema, two writers at once, a writer killed inside an entry, and the
// queue that keeps entries while the database cannot be reached.
#include "CommissioningRecorder.h"
#include "CommissioningStore.h"
#include "PostgresCluster.h"
#include "dataset/DataSetFile.h"
#include "i18n/Localizer.h"
#include "record/EntryConfiguration.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace parmix {
namespace {

enum class Engine { SQLite, PostgreSQL };

// Builds a Universal device's parameters that differ from the defaults only in tag, serial, range
// end and output, so two configurations with different rangeEnd and output differ in exactly
// MbEnde and Ausgang, as the first case expects.
TDeviceParams Configuration(const char* tag, std::uint32_t serial, float rangeEnd, std::uint8_t output = 0)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.MessStelle.assign(tag);
  p.SerialNo = serial;
  p.MbEnde = rangeEnd;
  p.Ausgang = output;
  return p;
}

// Each case gets its own temporary folder; under PostgreSQL all cases use the one cluster the
// whole program shares, each asking it for a new database so no case sees another's entries.
class StoreTest : public ::testing::TestWithParam<Engine> {
protected:
  void SetUp() override
  {
    // English messages, because several cases search the store's and recorder's messages for
    // English phrases; TearDown sets the language back to "de".
    AppLocalizer().SetLanguage("en");
    ASSERT_TRUE(folder_.isValid());
    // A machine without the server programs skips the PostgreSQL cases instead of failing them,
    // while a cluster that is installed but does not start fails them with its reason.
    if (GetParam() == Engine::PostgreSQL) {
      if (test::PostgresCluster::ServerPrograms().isEmpty())
        GTEST_SKIP() << "PostgreSQL server programs are not installed (Debian package postgresql): the record's "
                        "PostgreSQL cases are skipped";
      std::string reason;
      // SharedCluster starts the cluster on the first call and remembers a failed start, so later
      // cases get the same reason without a second attempt.
      cluster_ = test::SharedCluster(&reason);
      ASSERT_TRUE(cluster_) << reason;
    }
  }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // A new empty database of the engine, as --db names it.
  QString FreshDatabase()
  {
    // Under SQLite a new file name in the case's folder, numbered by databases_ so each call gives
    // a distinct database: the first call gives record-1.sqlite, the second record-2.sqlite.
    if (!cluster_)
      return folder_.filePath(QStringLiteral("record-%1.sqlite").arg(++databases_));
    std::string reason;
    // The cluster answers with the keyword form ("host=... dbname=... user=..."), which
    // ParseDatabaseLocation reads as PostgreSQL.
    const QString text = cluster_->NewDatabase(&reason);
    EXPECT_FALSE(text.isEmpty()) << reason;
    return text;
  }
  // Every store and recorder of the parameterized cases gets its location here, so they all share
  // the 3000 ms BusyTimeoutMs; the locked-database case builds its own location with 200.
  static DatabaseLocation Location(const QString& text)
  {
    auto location = ParseDatabaseLocation(text, nullptr);
    EXPECT_TRUE(location);
    location->BusyTimeoutMs = 3000;
    return *location;
  }
  // Runs statements on a connection of its own, as another program would.
  static void Execute(const QString& text, const QStringList& statements)
  {
    const DatabaseLocation l = Location(text);
    {
      // Opens the database through the Qt SQL driver directly, not through CommissioningStore, so
      // statements such as setting the schema version to 3 reach a database the store would refuse
      // to open.
      QSqlDatabase db = QSqlDatabase::addDatabase(
          l.Kind == DatabaseLocation::Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), QStringLiteral("raw"));
      db.setDatabaseName(l.Kind == DatabaseLocation::Engine::SQLite ? l.Path : l.Database);
      db.setHostName(l.Host);
      db.setUserName(l.User);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      for (const QString& s : statements)
        EXPECT_TRUE(q.exec(s)) << s.toStdString();
      db.close();
    }
    // The inner scope has ended db before this, since Qt warns and leaves the connection in use
    // when it is removed while a QSqlDatabase still refers to it.
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  }
  // Opening a CommissioningStore first makes Count refuse exactly what the store refuses: a
  // database with a newer schema gives -1 instead of a row count, and a failed query also gives
  // -1.
  static long long Count(const QString& text, const QString& table)
  {
    CommissioningStore store(Location(text));
    std::string message;
    if (!store.Open(&message)) // refused, as a newer schema is
      return -1;
    long long count = -1;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        store.Location().Kind == DatabaseLocation::Engine::SQLite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
        QStringLiteral("count"));
    db.setDatabaseName(store.Location().Kind == DatabaseLocation::Engine::SQLite ? store.Location().Path
                                                                                  : store.Location().Database);
    db.setHostName(store.Location().Host);
    db.setUserName(store.Location().User);
    if (db.open()) {
      QSqlQuery c(db);
      if (c.exec(QStringLiteral("SELECT count(*) FROM ") + table) && c.next())
        count = c.value(0).toLongLong();
      db.close();
    }
    // Drops this handle before removeDatabase, so the connection named "count" is no longer in use
    // when it is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
  }
  // A path inside the case's temporary folder, as std::filesystem paths for the data-set and queue
  // functions.
  std::filesystem::path File(const char* name) const { return folder_.filePath(QLatin1String(name)).toStdString(); }
  // Starts the record_test_writer program on the same database as a separate process; the caller
  // owns the returned QProcess and waits for it. With stopInside the writer prints "inside" from
  // within its transaction and then sleeps.
  QProcess* StartWriter(const QString& db, int count, const QString& tag, bool stopInside = false)
  {
    auto* writer = new QProcess;
    QStringList arguments{db, QString::number(count), tag};
    if (stopInside)
      arguments << QStringLiteral("--stop-inside");
    writer->start(QStringLiteral(RECORD_TEST_WRITER), arguments);
    EXPECT_TRUE(writer->waitForStarted());
    return writer;
  }

  QTemporaryDir folder_;
  // Null under SQLite; FreshDatabase and the unreachable-database case choose their SQLite or
  // PostgreSQL text by it.
  test::PostgresCluster* cluster_ = nullptr;
  int databases_ = 0;
};

// Each row is added, loaded back equal to what was added, compared side by side, and its After
// side restored to a data-set file.
TEST_P(StoreTest, OperationsAreStoredWholeAndRestoreByteForByte)
{
  const TDeviceParams onFile = Configuration("TT 101", 4711, 100.0F);
  const TDeviceParams device = Configuration("TT 101", 4711, 150.0F, 3);
  const struct {
    const char* Name;
    RecordOperation Operation;
    bool Succeeded;
    const char* Outcome;
    const TDeviceParams* Before;
    const TDeviceParams* After;
    // Before and After swap between the write and the verify row, so both list MbEnde then Ausgang
    // as different; the compare row has equal sides and the last row has no Before, so both expect
    // no differences.
    std::vector<std::string> Differences;
  } cases[] = {
      {"write", RecordOperation::Write, true, "", &device, &onFile, {"MbEnde", "Ausgang"}},
      {"verify fails", RecordOperation::Verify, false, "MbEnde: 150 instead of 100", &onFile, &device, {"MbEnde", "Ausgang"}},
      {"compare", RecordOperation::Compare, true, "", &onFile, &onFile, {}},
      {"write without a device read", RecordOperation::Write, true, "", nullptr, &onFile, {}},
  };
  const QString db = FreshDatabase();
  CommissioningStore store(Location(db));
  std::string message;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    CommissioningEntry entry = MakeEntry(c.Operation, c.Succeeded, c.Outcome, DeviceKind::Universal, c.Before, c.After);
    entry.Port = "/dev/ttyUSB0";
    // A user name with a non-ASCII letter checks that text makes the round trip through the engine
    // unchanged.
    entry.User = "técnico";
    const auto id = store.Add(entry, &message);
    ASSERT_TRUE(id) << message;
    const auto loaded = store.Load(*id, &message);
    ASSERT_TRUE(loaded) << message;
    // Add assigns the id, so the entry only equals the loaded one once it carries that id.
    entry.Id = *id;
    EXPECT_EQ(*loaded, entry);

    std::vector<std::string> fields;
    // The differences are only taken when the row has a Before; both images came from valid
    // parameters, so both decode.
    if (c.Before)
      for (const EntryDifference& d :
           ConfigurationDifferences(*ConfigurationOfImage(loaded->Before), *ConfigurationOfImage(loaded->After), {}))
        fields.push_back(d.Field);
    EXPECT_EQ(fields, c.Differences);

    // Restore: the saved file is the recorded data set and reads back as the configuration.
    const auto restored = File("restored.dat");
    // An empty string from SaveEntryConfiguration means the file was written; the damaged case
    // expects a message instead.
    ASSERT_EQ(SaveEntryConfiguration(*loaded, EntrySide::After, restored), "");
    TDeviceParams read = DefaultParams(DeviceKind::Universal);
    ASSERT_EQ(ReadDataSet(restored, DeviceKind::Universal, read), DataSetStatus::Ok);
    // The After side was restored, so the range end is the After configuration's: 100 in the
    // write, compare and last rows, 150 in the verify row.
    EXPECT_EQ(read.MbEnde, c.After->MbEnde);
    EXPECT_EQ(read.MessStelle.text(), "TT 101");
  }
  const auto listed = store.List(&message);
  ASSERT_TRUE(listed) << message;
  ASSERT_EQ(listed->size(), std::size(cases));
  // List is newest first: index 0 is the last row added, index 2 the second row added, the failed
  // verify with its outcome text.
  EXPECT_EQ(listed->front().Operation, RecordOperation::Write); // newest first
  EXPECT_EQ((*listed)[2].Outcome, "MbEnde: 150 instead of 100");
  EXPECT_FALSE((*listed)[2].Succeeded);
}

// A store capped at schema 1 lays out the first schema and writes one entry; a normal store then
// opens the same database, migrates it to kSchemaVersion and still loads that entry, with an empty
// Key.
TEST_P(StoreTest, FirstSchemaMigratesForwardAndKeepsItsEntries)
{
  const QString db = FreshDatabase();
  const TDeviceParams p = Configuration("TT 1", 1, 80.0F);
  std::string message;
  std::int64_t oldId = 0;
  {
    CommissioningStore older(Location(db));
    older.SetHighestSchema(1);
    ASSERT_TRUE(older.Open(&message)) << message;
    EXPECT_EQ(older.SchemaVersion(), 1);
    oldId = older.Add(MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &p, &p), &message).value_or(0);
    ASSERT_NE(oldId, 0) << message;
  }
  CommissioningStore store(Location(db));
  ASSERT_TRUE(store.Open(&message)) << message;
  EXPECT_EQ(store.SchemaVersion(), CommissioningStore::kSchemaVersion);
  const auto old = store.Load(oldId, &message);
  ASSERT_TRUE(old) << message;
  EXPECT_EQ(old->After, BuildDataSetImage(p, DeviceKind::Universal));
  EXPECT_EQ(old->Key, "");
  // Schema 2 stores an entry sent twice (from the queue) once.
  const CommissioningEntry entry = MakeEntry(RecordOperation::Compare, true, {}, DeviceKind::Universal, &p, &p);
  const auto first = store.Add(entry, &message);
  ASSERT_TRUE(first) << message;
  // Two rows in all: the entry from schema 1 and the compare entry, whose second Add returned the
  // first id instead of a new row.
  EXPECT_EQ(store.Add(entry, &message), first);
  EXPECT_EQ(store.List(&message)->size(), 2U);
  // schema_version holds one row after the migration.
  EXPECT_EQ(Count(db, QStringLiteral("schema_version")), 1);
}

TEST_P(StoreTest, NewerSchemaIsRefusedAndNothingIsWritten)
{
  const QString db = FreshDatabase();
  std::string message;
  {
    CommissioningStore store(Location(db));
    ASSERT_TRUE(store.Open(&message)) << message;
  }
  // Raises the version behind the store's back, so the recorder below cannot store, keeps the
  // entry in the queue file and names both the schema and the queue file in its message.
  Execute(db, {QStringLiteral("UPDATE schema_version SET version = 3")});
  const auto queue = File("queue.bin");
  CommissioningRecorder recorder(Location(db), queue);
  const TDeviceParams p = Configuration("TT 2", 2, 90.0F);
  const RecordResult result = recorder.Record(RecordOperation::Write, true, {}, "COM3", DeviceKind::Universal, &p, &p);
  EXPECT_FALSE(result.Stored);
  EXPECT_TRUE(result.Queued);
  EXPECT_NE(result.Message.find("has schema 3, this program knows up to 2 only"), std::string::npos) << result.Message;
  EXPECT_NE(result.Message.find(queue.string()), std::string::npos) << result.Message;
  // Lowering the version back to 2 lets the store open again, and 0 rows show the refused Record
  // wrote nothing.
  EXPECT_EQ(Count(db, QStringLiteral("entries")), -1); // refused: the counting store cannot open it either
  Execute(db, {QStringLiteral("UPDATE schema_version SET version = 2")});
  EXPECT_EQ(Count(db, QStringLiteral("entries")), 0);
  // The queue still holds the one entry, as no Record has run since.
  EXPECT_EQ(recorder.QueuedCount(), 1U);
}

TEST_P(StoreTest, UnreachableDatabaseQueuesEntriesUntilItIsBack)
{
  const auto queue = File("queue.bin");
  // Under SQLite the database's folder is a regular file, so the database file cannot be created;
  // under PostgreSQL the socket folder has no server.
  const QString absent = cluster_ ? cluster_->AbsentServer() : folder_.filePath(QStringLiteral("a-file/record.sqlite"));
  if (!cluster_)
    std::ofstream(File("a-file")) << "a file where the database's folder should be";
  const TDeviceParams a = Configuration("TT A", 10, 100.0F), b = Configuration("TT B", 11, 110.0F);
  {
    CommissioningRecorder down(Location(absent), queue);
    const RecordResult result = down.Record(RecordOperation::Write, true, {}, "COM1", DeviceKind::Universal, &a, &a);
    EXPECT_TRUE(result.Queued && !result.Stored);
    EXPECT_NE(result.Message.find("cannot be opened"), std::string::npos) << result.Message;
    EXPECT_NE(result.Message.find("is kept in"), std::string::npos) << result.Message;
    EXPECT_EQ(down.QueuedCount(), 1U);
  }
  const QString db = FreshDatabase();
  // The same queue file with a reachable database: the next Record writes the queued entry before
  // its own and removes the emptied queue file.
  CommissioningRecorder back(Location(db), queue);
  const RecordResult result = back.Record(RecordOperation::Verify, false, "Sensor", "COM1", DeviceKind::Universal, &b, &b);
  EXPECT_TRUE(result.Stored) << result.Message;
  // An empty message means the entry was stored and nothing is left queued.
  EXPECT_EQ(result.Message, "");
  EXPECT_EQ(back.QueuedCount(), 0U);
  EXPECT_FALSE(std::filesystem::exists(queue));
  std::string message;
  const auto listed = back.Store()->List(&message);
  ASSERT_TRUE(listed) << message;
  ASSERT_EQ(listed->size(), 2U);
  EXPECT_EQ((*listed)[1].Tag, "TT A"); // the queued entry was written first
  EXPECT_EQ((*listed)[0].Tag, "TT B");
}

TEST_P(StoreTest, DamagedConfigurationIsShownAsDamagedAndNotRestored)
{
  const QString db = FreshDatabase();
  CommissioningStore store(Location(db));
  const TDeviceParams p = Configuration("TT 3", 3, 100.0F);
  std::string message;
  const auto id = store.Add(MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &p, &p), &message);
  ASSERT_TRUE(id) << message;
  // Overwrites the After image with two bytes, written as a bytea literal for PostgreSQL and a
  // blob literal for SQLite.
  Execute(db, {QStringLiteral("UPDATE configurations SET data = %1 WHERE side = 'after'")
                   .arg(cluster_ ? QStringLiteral("'\\x0102'::bytea") : QStringLiteral("x'0102'"))});
  const auto loaded = store.Load(*id, &message);
  ASSERT_TRUE(loaded) << message;
  // The damaged image still loads but does not decode; restoring it returns a message and creates
  // no file, while the Before side of the same entry restores.
  EXPECT_FALSE(ConfigurationOfImage(loaded->After));
  EXPECT_NE(SaveEntryConfiguration(*loaded, EntrySide::After, File("x.dat")), "");
  EXPECT_FALSE(std::filesystem::exists(File("x.dat")));
  EXPECT_EQ(SaveEntryConfiguration(*loaded, EntrySide::Before, File("x.dat")), "");

  CommissioningEntry corrupt = MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &p, &p);
  // Cutting the Before image to ten bytes makes Add refuse the entry, so the list still holds only
  // the first one.
  corrupt.Before.resize(10);
  EXPECT_FALSE(store.Add(corrupt, &message));
  EXPECT_NE(message.find("is damaged and is not stored"), std::string::npos) << message;
  EXPECT_EQ(store.List(&message)->size(), 1U);
}

// Two processes each add 25 entries to a fresh database at the same time; both must exit with 0,
// leaving 50 entries with two configuration rows each (100), and the schema laid out once though
// both opened it.
TEST_P(StoreTest, TwoWritersAtOnceLoseNothing)
{
  const QString db = FreshDatabase();
  std::unique_ptr<QProcess> one(StartWriter(db, 25, QStringLiteral("one")));
  std::unique_ptr<QProcess> two(StartWriter(db, 25, QStringLiteral("two")));
  for (QProcess* writer : {one.get(), two.get()}) {
    // Up to 120 s per writer.
    ASSERT_TRUE(writer->waitForFinished(120000));
    EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardError().toStdString();
  }
  CommissioningStore store(Location(db));
  std::string message;
  const auto listed = store.List(&message);
  ASSERT_TRUE(listed) << message;
  EXPECT_EQ(listed->size(), 50U);
  EXPECT_EQ(Count(db, QStringLiteral("configurations")), 100);
  EXPECT_EQ(Count(db, QStringLiteral("schema_version")), 1); // migrated once
}

TEST_P(StoreTest, WriterKilledInsideAnEntryLeavesNoneOfIt)
{
  const QString db = FreshDatabase();
  std::unique_ptr<QProcess> writer(StartWriter(db, 1, QStringLiteral("killed"), true));
  // Waits for the writer's first line; the loop also ends when the writer exits early, and the
  // next assertion then fails with its error output.
  while (!writer->canReadLine() && writer->state() == QProcess::Running)
    writer->waitForReadyRead(5000);
  ASSERT_EQ(writer->readLine().trimmed(), "inside") << writer->readAllStandardError().toStdString();
  writer->kill(); // SIGKILL: no rollback by the program itself
  writer->waitForFinished();

  // Nothing of the entry the writer was inside is visible: no entries row and no configuration
  // rows.
  EXPECT_EQ(Count(db, QStringLiteral("entries")), 0);
  EXPECT_EQ(Count(db, QStringLiteral("configurations")), 0);
  // A new writer then works on the same database, so the killed one left nothing that blocks it: 2
  // entries give 4 configuration rows.
  std::unique_ptr<QProcess> next(StartWriter(db, 2, QStringLiteral("next")));
  ASSERT_TRUE(next->waitForFinished(60000));
  EXPECT_EQ(next->exitCode(), 0) << next->readAllStandardError().toStdString();
  EXPECT_EQ(Count(db, QStringLiteral("entries")), 2);
  EXPECT_EQ(Count(db, QStringLiteral("configurations")), 4);
}

// Names the instances SQLite and PostgreSQL in the test names instead of their index.
INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& engine) { return engine.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

// Uses a SQLite file of its own; the 200 ms BusyTimeoutMs keeps the wait for the locked file
// short.
TEST(SqliteStore, LockedDatabaseQueuesAndTheNextEntryWritesBoth)
{
  AppLocalizer().SetLanguage("en");
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("record.sqlite"));
  DatabaseLocation location;
  location.Path = path;
  location.BusyTimeoutMs = 200;
  const std::filesystem::path queue = folder.filePath(QStringLiteral("queue.bin")).toStdString();
  CommissioningRecorder recorder(location, queue);
  const TDeviceParams p = Configuration("TT L", 7, 100.0F);
  ASSERT_TRUE(recorder.Record(RecordOperation::Write, true, {}, "COM1", DeviceKind::Universal, &p, &p).Stored);
  {
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
    other.setDatabaseName(path);
    ASSERT_TRUE(other.open());
    QSqlQuery lock(other);
    // BEGIN EXCLUSIVE on a second connection holds the file's lock, so the recorder cannot write
    // the Verify entry and queues it with a message mentioning "locked".
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    const RecordResult locked = recorder.Record(RecordOperation::Verify, true, {}, "COM1", DeviceKind::Universal, &p, &p);
    EXPECT_TRUE(locked.Queued && !locked.Stored);
    EXPECT_NE(locked.Message.find("locked"), std::string::npos) << locked.Message;
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    other.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("locker"));
  // After ROLLBACK releases the lock, this Record also writes the queued Verify first: three
  // entries, and newest first puts the Verify at index 1.
  const RecordResult after = recorder.Record(RecordOperation::Compare, true, {}, "COM1", DeviceKind::Universal, &p, &p);
  EXPECT_TRUE(after.Stored) << after.Message;
  std::string message;
  const auto listed = recorder.Store()->List(&message);
  ASSERT_TRUE(listed) << message;
  ASSERT_EQ(listed->size(), 3U);
  EXPECT_EQ((*listed)[1].Operation, RecordOperation::Verify);
  // This plain TEST has no TearDown, so it sets the language back itself.
  AppLocalizer().SetLanguage("de");
}

// A plain path and the "sqlite:" prefix give SQLite; a postgresql URL and keyword text give
// PostgreSQL, a socket folder from host= counting as Host; Port is -1 when the text gives none.
TEST(DatabaseLocationText, EngineAndPartsOfEachForm)
{
  const struct {
    const char* Text;
    DatabaseLocation::Engine Engine;
    const char *Host, *Database, *User, *Path;
    int Port;
  } cases[] = {
      {"/var/lib/parmix/record.sqlite", DatabaseLocation::Engine::SQLite, "", "", "", "/var/lib/parmix/record.sqlite", -1},
      {"sqlite:record.sqlite", DatabaseLocation::Engine::SQLite, "", "", "", "record.sqlite", -1},
      {"postgresql://anna@db.plant:5433/commissioning", DatabaseLocation::Engine::PostgreSQL, "db.plant", "commissioning", "anna", "", 5433},
      {"postgresql://anna@/rec?host=/run/postgresql", DatabaseLocation::Engine::PostgreSQL, "/run/postgresql", "rec", "anna", "", -1},
      {"host=db.plant dbname='plant record' user=anna", DatabaseLocation::Engine::PostgreSQL, "db.plant", "plant record", "anna", "", -1},
      {"dbname=rec", DatabaseLocation::Engine::PostgreSQL, "", "rec", "", "", -1},
  };
  for (const auto& c : cases) {
    QString error;
    const auto l = ParseDatabaseLocation(QString::fromUtf8(c.Text), &error);
    ASSERT_TRUE(l) << c.Text << ": " << error.toStdString();
    EXPECT_EQ(l->Kind, c.Engine) << c.Text;
    EXPECT_EQ(l->Host.toStdString(), c.Host) << c.Text;
    EXPECT_EQ(l->Database.toStdString(), c.Database) << c.Text;
    EXPECT_EQ(l->User.toStdString(), c.User) << c.Text;
    EXPECT_EQ(l->Path.toStdString(), c.Path) << c.Text;
    EXPECT_EQ(l->Port, c.Port) << c.Text;
  }
  QString error;
  // An unclosed quote in keyword text and a space in a URL's user are both rejected.
  EXPECT_FALSE(ParseDatabaseLocation(QStringLiteral("host='db.plant dbname=x"), &error));
  EXPECT_FALSE(ParseDatabaseLocation(QStringLiteral("postgresql://a b@/x"), &error));
  // Shown leaves the password out of the URL form, so the location can be printed.
  EXPECT_EQ(ParseDatabaseLocation(QStringLiteral("postgresql://anna:secret@db/rec"), &error)->Shown(),
            QStringLiteral("postgresql://anna@db/rec"));
}

} // namespace
} // namespace parmix
