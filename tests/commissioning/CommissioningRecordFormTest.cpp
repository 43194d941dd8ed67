// The commissioning record's window as the user meets it: opened modally over a parent, filtered
// by typing, an entry chosen with a click, its differences read off the table, its configuration
// saved through the file dialog and the list exported as CSV; a database that cannot be read says so.
#include "CommissioningStore.h"
#include "ModalWindow.h"
#include "RecordingAnswerer.h"
#include "TCommissioningRecordForm.h"
#include "UserInput.h"
#include "i18n/Localizer.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace parmix {
namespace {

// Each test gets a fresh database filled with three write entries, and file dialogs are answered
// through a recording answerer.
class CommissioningRecordFormTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // File-dialog prompts go to answerer_, so tests queue chosen paths in FileAnswers and check
    // what was asked in FileRequests; TearDown removes it again.
    SetPromptAnswerer(&answerer_);
    // The window texts checked below are the German ones, so the language is set before any window
    // opens.
    AppLocalizer().SetLanguage("de");
    db_ = folder_.filePath(QStringLiteral("record.sqlite"));
    DatabaseLocation location;
    location.Path = db_;
    // The store is a local object and goes out of scope at the end of SetUp, before any test opens
    // the same database.
    CommissioningStore store(location);
    // Two entries share tag and serial, so filtering by either matches two rows. The middle entry
    // keeps its range end unchanged, giving an entry with no difference.
    const struct {
      const char* Tag;
      std::uint32_t Serial;
      const char* Time;
      float Before, After;
    } entries[] = {{"TT 101", 4711, "2026-11-02T08:00:00Z", 100.0F, 150.0F},
                   {"TT 102", 4712, "2026-12-01T09:30:00Z", 100.0F, 100.0F},
                   {"TT 101", 4711, "2026-12-10T10:00:00Z", 150.0F, 200.0F}};
    for (const auto& e : entries) {
      TDeviceParams before = DefaultParams(DeviceKind::Universal);
      before.MessStelle.assign(e.Tag);
      before.SerialNo = e.Serial;
      before.MbEnde = e.Before;
      // Only MbEnde differs between before and after, so a changed entry's difference table has
      // one row.
      TDeviceParams after = before;
      after.MbEnde = e.After;
      CommissioningEntry entry = MakeEntry(RecordOperation::Write, true, {}, DeviceKind::Universal, &before, &after);
      // The time is set after MakeEntry, so the list order and the since filter depend on these
      // fixed values.
      entry.Time = e.Time;
      std::string message;
      ASSERT_TRUE(store.Add(entry, &message)) << message;
      // images_ keeps each entry's after image in insertion order, so images_[2] belongs to the
      // third entry, the newest.
      images_.push_back(entry.After);
    }
  }
  void TearDown() override { SetPromptAnswerer(nullptr); }

  // Opens the window as the selection window does and acts on it while it runs.
  void WithWindow(const QString& db, const std::function<void(TCommissioningRecordForm&)>& act)
  {
    QWidget parent;
    parent.show();
    EXPECT_TRUE(test::WhileModal<TCommissioningRecordForm>([&] { OpenCommissioningRecord(&parent, 0, db); }, act));
  }
  static void ClickRow(TCommissioningRecordForm& w, int row)
  {
    const QModelIndex index = w.EntryList->model()->index(row, 0);
    test::Click(w.EntryList->viewport(), w.EntryList->visualRect(index).center());
  }
  // Reads through the view's model, so it sees only the filtered rows, in the order they are
  // shown.
  static QStringList Column(QTableView* view, int column)
  {
    QStringList texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
      texts << view->model()->index(r, column).data().toString();
    return texts;
  }

  QTemporaryDir folder_;
  QString db_;
  RecordingAnswerer answerer_;
  std::vector<std::vector<std::uint8_t>> images_;
};

TEST_F(CommissioningRecordFormTest, FiltersAsTheUserTypes)
{
  WithWindow(db_, [&](TCommissioningRecordForm& w) {
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inbetriebnahme-Protokoll"));
    // Rows come newest first, not in the order they were added.
    EXPECT_EQ(Column(w.EntryList, 0), (QStringList{"2026-12-10T10:00:00Z", "2026-12-01T09:30:00Z", "2026-11-02T08:00:00Z"}));
    // the time, the tag and the serial number show whole
    for (int column : {0, 3, 4}) {
      const QString shown = w.EntryList->model()->index(0, column).data().toString();
      EXPECT_GE(w.EntryList->columnWidth(column), w.EntryList->fontMetrics().horizontalAdvance(shown)) << shown.toStdString();
    }
    // Each case changes one field while the others keep their earlier text. The tag filter ignores
    // case (2 rows), the since date then narrows to 1 and widens to 2, clearing the tag gives all
    // 3, and the serial leaves 1.
    const struct {
      QLineEdit* Field;
      const char* Typed;
      int Rows;
    } cases[] = {{w.TagEdit, "tt 101", 2}, {w.SinceEdit, "2026-12-05", 1}, {w.SinceEdit, "2026-11-01", 2},
                 {w.TagEdit, "", 3},       {w.SerialEdit, "4712", 1}};
    for (const auto& c : cases) {
      test::TypeInto(c.Field, QString::fromUtf8(c.Typed));
      if (QString::fromUtf8(c.Typed).isEmpty())
        test::Key(c.Field, Qt::Key_Delete);
      EXPECT_EQ(w.EntryList->model()->rowCount(), c.Rows) << c.Typed;
    }
    // The count sets the shown rows against all entries in the database.
    EXPECT_EQ(w.CountLabel->text(), QStringLiteral("1 von 3 Einträgen"));
    // A date in another form is refused and named in the problem label.
    test::TypeInto(w.SinceEdit, QStringLiteral("1.12.26"));
    EXPECT_TRUE(w.ProblemLabel->isVisible());
    EXPECT_TRUE(w.ProblemLabel->text().contains(QStringLiteral("1.12.26 ist ungültig"))) << w.ProblemLabel->text().toStdString();
  });
}

TEST_F(CommissioningRecordFormTest, SelectedEntryShowsItsDifferencesAndSavesItsConfiguration)
{
  WithWindow(db_, [&](TCommissioningRecordForm& w) {
    EXPECT_FALSE(w.ButtonSaveAfter->isEnabled()); // nothing chosen yet
    ClickRow(w, 0);
    // Row 0 is the newest entry, whose range end went from 150 to 200, so its one difference shows
    // 150 in column 1 and 200 in column 2.
    ASSERT_EQ(w.DifferenceTable->rowCount(), 1);
    EXPECT_TRUE(w.DifferenceTable->item(0, 1)->text().contains(QStringLiteral("150"))) << w.DifferenceTable->item(0, 1)->text().toStdString();
    EXPECT_TRUE(w.DifferenceTable->item(0, 2)->text().contains(QStringLiteral("200")));

    const QString saved = folder_.filePath(QStringLiteral("after.dat"));
    // The queued path answers the save dialog. The suggested name is built from tag, serial, the
    // entry's day and a suffix for the after image.
    answerer_.FileAnswers << saved;
    test::Click(w.ButtonSaveAfter);
    ASSERT_EQ(answerer_.FileRequests.size(), 1);
    EXPECT_EQ(answerer_.FileRequests[0].FileName, QStringLiteral("TT 101_4711_2026-12-10_nachher.dat"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The saved file holds exactly the after image stored for that entry.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), images_[2]);

    ClickRow(w, 1); // before and after the same
    EXPECT_EQ(w.DifferenceTable->rowCount(), 0);
    EXPECT_EQ(w.NoteLabel->text(), QStringLiteral("Vorher und nachher sind gleich."));
    // Filtering to TT 101 hides the chosen TT 102 entry, which empties the difference table and
    // disables saving.
    test::TypeInto(w.TagEdit, QStringLiteral("TT 101"));
    EXPECT_EQ(w.DifferenceTable->rowCount(), 0); // the chosen entry is filtered out
    EXPECT_FALSE(w.ButtonSaveBefore->isEnabled());
  });
}

TEST_F(CommissioningRecordFormTest, ExportsTheShownListAsCsv)
{
  WithWindow(db_, [&](TCommissioningRecordForm& w) {
    // Only the two TT 101 entries remain, so the file has a first line and two data lines, newest
    // first.
    test::TypeInto(w.SerialEdit, QStringLiteral("4711"));
    const QString csv = folder_.filePath(QStringLiteral("list.csv"));
    answerer_.FileAnswers << csv;
    test::Click(w.ButtonCsv);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Each data line starts with the entry's number, which follows the order of adding: 3 for the
    // newest, 1 for the oldest.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("3,2026-12-10T10:00:00Z,"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("1,2026-11-02T08:00:00Z,"))) << lines[2].toStdString();
  });
}

TEST_F(CommissioningRecordFormTest, DatabaseThatCannotBeReadIsNamed)
{
  // A plain file standing where a folder is expected makes the database path under it impossible
  // to open.
  QFile blocker(folder_.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  WithWindow(folder_.filePath(QStringLiteral("a-file/record.sqlite")), [&](TCommissioningRecordForm& w) {
    EXPECT_TRUE(w.ProblemLabel->isVisible());
    EXPECT_TRUE(w.ProblemLabel->text().contains(QStringLiteral("kann nicht geöffnet werden"))) << w.ProblemLabel->text().toStdString();
    // With nothing read, the list stays empty and export is disabled.
    EXPECT_EQ(w.EntryList->model()->rowCount(), 0);
    EXPECT_FALSE(w.ButtonCsv->isEnabled());
  });
}

} // namespace
} // namespace parmix
