// The commissioning record opens from the selection window's Einstellungen menu (Alt+E, I), beside
// the traffic log, on the database PARMIX_DB names, modal over the selection window.
#include "ShellTestSupport.h"

#include "CommissioningStore.h"
#include "ModalWindow.h"
#include "TCommissioningRecordForm.h"
#include "UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

using namespace parmix;
using namespace parmix::test;

TEST(CommissioningRecordMenuTest, EinstellungenMenuOpensTheRecordOfTheChosenDatabase)
{
  ClearStore();
  Store().setValue(QStringLiteral("StartInfo"), 0);
  QTemporaryDir folder;
  const QString db = folder.filePath(QStringLiteral("record.sqlite"));
  {
    DatabaseLocation location;
    location.Path = db;
    // The store is scoped so it is gone before the shell opens the same file. Its one entry is a
    // failed verify that names MbEnde.
    CommissioningStore store(location);
    const TDeviceParams p = DefaultParams(DeviceKind::Pt);
    std::string message;
    ASSERT_TRUE(store.Add(MakeEntry(RecordOperation::Verify, false, "MbEnde", DeviceKind::Pt, &p, &p), &message)) << message;
  }
  // The database path is given through PARMIX_DB, set before the shell is built and cleared after
  // the check.
  qputenv("PARMIX_DB", db.toUtf8());
  Shell shell;
  TCoreForm& core = *shell.core;
  core.MSpracheClick(0);
  core.activateWindow();
  Key(&core, Qt::Key_E, Qt::AltModifier);
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_EQ(menu, static_cast<QWidget*>(core.MenuItem2));
  const bool opened = WhileModal<TCommissioningRecordForm>(
      [&] { Key(menu, Qt::Key_I); },
      [&](TCommissioningRecordForm& form) {
        // The record window must open over the selection window itself.
        EXPECT_EQ(form.parentWidget(), &core);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Inbetriebnahme-Protokoll"));
        ASSERT_EQ(form.EntryList->model()->rowCount(), 1);
        // Columns 1 and 2 show the operation and the outcome, the failing field's name included.
        EXPECT_EQ(form.EntryList->model()->index(0, 1).data().toString(), QStringLiteral("Prüfen"));
        EXPECT_EQ(form.EntryList->model()->index(0, 2).data().toString(), QStringLiteral("fehlgeschlagen: MbEnde"));
        EXPECT_TRUE(form.DatabaseLabel->text().contains(db));
      });
  EXPECT_TRUE(opened);
  qunsetenv("PARMIX_DB");
  shell.Close();
}
