// parmix_record_bench: the commissioning record's figures, printed beside their goals, never
// asserted: recording one entry on SQLite (a whole transaction with both configurations, committed
// to disk; goal at most 5 ms) and listing and filtering 100,000 entries in the window's model (goal
// at most 100 ms), with reading them from SQLite beside it.
//
//   parmix_record_bench [ENTRIES]     default 100000
#include "CommissioningRecorder.h"
#include "CommissioningStore.h"
#include "record/RecordListModel.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace parmix;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the upper middle element for even counts (200 values give index 100) and needs a non-empty
// vector; every call here passes at least three values.
double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Builds entry i from fields that repeat on different periods: 700 tags, 900 serial numbers, three
// operations in turn, and a failure whenever i is divisible by 7. The time string comes from
// month, day, hour and minute cycles, so each filter matches only part of the list.
CommissioningEntry Sample(int i)
{
  TDeviceParams before = DefaultParams(DeviceKind::Universal);
  before.MessStelle.assign("TT " + std::to_string(i % 700));
  before.SerialNo = 4700000U + static_cast<std::uint32_t>(i % 900);
  TDeviceParams after = before;
  after.MbEnde = static_cast<float>(100 + i % 50);
  CommissioningEntry e = MakeEntry(static_cast<RecordOperation>(i % 3), i % 7 != 0, {}, DeviceKind::Universal, &before, &after);
  char time[32];
  std::snprintf(time, sizeof time, "2026-%02d-%02dT%02d:%02d:00Z", 1 + i % 12, 1 + i % 28, i % 24, i % 60);
  e.Time = time;
  e.Port = "/dev/ttyUSB0";
  e.User = "anna";
  e.Machine = "bench";
  return e;
}

} // namespace

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  // At least 1000 entries are used; a non-numeric argument reads as 0 and so also gives 1000.
  const int count = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
  QTemporaryDir folder;

  // Recording: the recorder as the writing paths call it, into a database that grows.
  DatabaseLocation location;
  location.Path = folder.filePath(QStringLiteral("record.sqlite"));
  CommissioningRecorder recorder(location, folder.filePath(QStringLiteral("queue.bin")).toStdString());
  const TDeviceParams before = DefaultParams(DeviceKind::Universal);
  TDeviceParams after = before;
  after.MbEnde = 150.0F;
  std::vector<double> record;
  const auto first = Clock::now();
  // The first record is timed apart because it opens and creates the database; only the 200 after
  // it enter the median.
  recorder.Record(RecordOperation::Write, true, {}, "/dev/ttyUSB0", DeviceKind::Universal, &before, &after);
  const double opening = Ms(Clock::now() - first);
  for (int i = 0; i < 200; ++i) {
    const auto start = Clock::now();
    const RecordResult r = recorder.Record(RecordOperation::Write, true, {}, "/dev/ttyUSB0", DeviceKind::Universal, &before, &after);
    record.push_back(Ms(Clock::now() - start));
    // Stops at the first entry that was not stored and returns 1.
    if (!r.Stored) {
      std::printf("recording failed: %s\n", r.Message.c_str());
      return 1;
    }
  }
  std::printf("record one entry on SQLite (median of 200): %.2f ms (goal <= 5 ms); max %.2f ms; the first, "
              "opening and creating the database: %.2f ms\n",
              Median(record), *std::max_element(record.begin(), record.end()), opening);

  // Listing: the entries in the model, as the window gets them from the store.
  std::vector<CommissioningEntry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    CommissioningEntry e = Sample(i);
    // Ids run from count down to 1.
    e.Id = count - i;
    e.Before.clear(); // a list holds no configurations
    e.After.clear();
    entries.push_back(std::move(e));
  }
  std::vector<double> list, filter;
  for (int run = 0; run < 7; ++run) {
    RecordListModel model;
    // Each run moves a fresh copy into a new model, so entries stays whole for the next run and
    // the copying stays outside the timed part.
    auto copy = entries;
    auto start = Clock::now();
    model.SetEntries(std::move(copy));
    list.push_back(Ms(Clock::now() - start));
    start = Clock::now();
    model.SetTagFilter("tt 12");
    model.SetSerialFilter("47001");
    model.SetSinceFilter("2026-06-01");
    // Counted while all three filters are set, before they are cleared again.
    std::size_t shown = model.ShownCount();
    model.SetTagFilter("");
    model.SetSerialFilter("");
    model.SetSinceFilter("");
    // There are six filter changes, three set and three cleared, so the figure is the mean per
    // change.
    filter.push_back(Ms(Clock::now() - start) / 6);
    if (run == 0)
      std::printf("(%zu of %d entries pass the three filters)\n", shown, count);
  }
  std::printf("list %d entries in the model (median of 7): %.1f ms (goal <= 100 ms)\n", count, Median(list));
  std::printf("filter them by one field (median of 7, each of six changes): %.1f ms (goal <= 100 ms)\n", Median(filter));

  // Reading them from SQLite: filled in one transaction, then listed as the window lists them.
  DatabaseLocation big;
  big.Path = folder.filePath(QStringLiteral("big.sqlite"));
  {
    // The store is opened and dropped in its own block before the raw connection writes to the
    // same file.
    CommissioningStore store(big);
    std::string message;
    if (!store.Open(&message)) {
      std::printf("%s\n", message.c_str());
      return 1;
    }
  }
  {
    // This is a separately named connection, kept apart from the default one. It is removed only
    // after the block has destroyed db and q, because Qt expects no live handle at removeDatabase.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(big.Path);
    db.open();
    // All inserts go into one transaction, committed once.
    db.transaction();
    QSqlQuery q(db);
    // The kind and the outcome are fixed in the SQL. The ten placeholders take their values in the
    // order they are bound below.
    q.prepare(QStringLiteral("INSERT INTO entries (recorded_at, user_name, machine, port, kind, firmware, serial_no, tag, "
                             "operation, succeeded, outcome, entry_key) VALUES (?, ?, ?, ?, '73000', ?, ?, ?, ?, ?, '', ?)"));
    for (const CommissioningEntry& e : entries) {
      for (const QVariant& v : {QVariant(QString::fromStdString(e.Time)), QVariant(QStringLiteral("anna")),
                                QVariant(QStringLiteral("bench")), QVariant(QStringLiteral("/dev/ttyUSB0")),
                                QVariant(int{e.Firmware}), QVariant(static_cast<qlonglong>(e.SerialNo)),
                                QVariant(QString::fromStdString(e.Tag)),
                                QVariant(QString::fromLatin1(OperationName(e.Operation).data())),
                                QVariant(e.Succeeded ? 1 : 0), QVariant(QString::fromStdString(NewEntryKey()))})
        q.addBindValue(v);
      q.exec();
    }
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fill"));
  std::vector<double> read;
  for (int run = 0; run < 3; ++run) {
    // A new store is made on each run, so opening the database is part of the timing.
    CommissioningStore store(big);
    std::string message;
    const auto start = Clock::now();
    const auto listed = store.List(&message);
    read.push_back(Ms(Clock::now() - start));
    // A failed or short listing ends the benchmark with 1.
    if (!listed || listed->size() != entries.size()) {
      std::printf("listing failed: %s\n", message.c_str());
      return 1;
    }
  }
  std::printf("read %d entries from SQLite, opening included (median of 3): %.1f ms\n", count, Median(read));
  return 0;
}
