// The settings store as the selection window reads and writes it.
#include "ShellTestSupport.h"
#include "UserPrompts.h"

#include "SettingsStore.h"
#include "WindowPlacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QScreen>

using namespace parmix;
using namespace parmix::test;

namespace {

// The fixture empties the temporary store before every test. Each Shell therefore starts as on a
// first run unless the test writes keys first.
class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override { ClearStore(); }
};

} // namespace

// The documents folder named in user-dirs.dirs does not exist at first. While it is missing, both
// functions fall back to the home folder; once it is created, it becomes the default.
// StartFolderOf returns an existing folder unchanged and maps a vanished one to the documents
// folder.
TEST_F(SettingsStoreTest, DocumentsFolderComesFromTheSystemOrIsTheHomeFolder)
{
  // The XDG user folders name a localised documents folder; the test's config folder is temporary.
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QString dokumente = base.filePath(QStringLiteral("Dokumente"));
  // XDG_CONFIG_HOME is the temporary folder the tests' main sets, so this file affects only this
  // run. It is removed at the end so that later tests see the home-folder default again.
  const QString userDirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/user-dirs.dirs");
  QFile file(userDirs);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("XDG_DOCUMENTS_DIR=\"" + dokumente.toUtf8() + "\"\n");
  file.close();

  EXPECT_EQ(DefaultDocumentsFolder(), QDir::toNativeSeparators(QDir::homePath())); // not there yet
  // A start folder that does not exist falls back to the documents folder, which at this point is
  // itself still the home folder.
  EXPECT_EQ(StartFolderOf(dokumente), QDir::toNativeSeparators(QDir::homePath()));
  ASSERT_TRUE(QDir().mkpath(dokumente));
  EXPECT_EQ(DefaultDocumentsFolder(), QDir::toNativeSeparators(dokumente));
  EXPECT_EQ(StartFolderOf(base.path()), base.path());
  // The same kind of missing folder now falls back to the created documents folder, in native
  // separators.
  EXPECT_EQ(StartFolderOf(base.filePath(QStringLiteral("gone"))), QDir::toNativeSeparators(dokumente));
  QFile::remove(userDirs);
}

TEST_F(SettingsStoreTest, FirstStartWithAnEmptyKeyUsesTheDefaultsAndFillsTheKeyAtOnce)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  // The defaults on an empty store are a top-left corner of 10,10, a size of 600 by 400, and no
  // recent-file entries, with their separator hidden.
  EXPECT_EQ(core.geometry().topLeft(), QPoint(10, 10));
  EXPECT_EQ(core.size(), QSize(600, 400));
  EXPECT_FALSE(core.Ntrenn->isVisible());
  for (QAction* entry : core.NDateiAlt)
    EXPECT_FALSE(entry->isVisible());
  const QString documents = DefaultDocumentsFolder();
  EXPECT_EQ(core.OpenDialog1.Folder, documents);
  EXPECT_EQ(core.SaveDialog1.Folder, documents);
  EXPECT_EQ(core.SavePDFDialog.Folder, documents);
  EXPECT_TRUE(shell.state.StartInfo);
  EXPECT_TRUE(shell.state.ComAutoStart);
  // No Version key was stored, so the settings count as outdated. The second Shell below finds the
  // Version this one wrote and reports them current.
  EXPECT_TRUE(core.SettingsOutdated());
  EXPECT_EQ(shell.state.Language, QStringLiteral("de")); // the locale of the test run

  // "Version" was missing: every value of SaveMainSettings is in the key before the window closes.
  QSettings store = Store();
  EXPECT_EQ(store.value(QStringLiteral("Version")).toString(), QStringLiteral("3.4.0"));
  EXPECT_EQ(store.value(QStringLiteral("PosX")).toInt(), 10);
  EXPECT_EQ(store.value(QStringLiteral("PosY")).toInt(), 10);
  EXPECT_EQ(store.value(QStringLiteral("DimX")).toInt(), 600);
  EXPECT_EQ(store.value(QStringLiteral("DimY")).toInt(), 400);
  // The four recent-file keys are written even when empty. contains is checked separately because
  // a missing key would also read as an empty QString.
  for (const char* file : {"File1", "File2", "File3", "File4"}) {
    EXPECT_TRUE(store.contains(QLatin1String(file))) << file;
    EXPECT_EQ(store.value(QLatin1String(file)).toString(), QString()) << file;
  }
  EXPECT_EQ(store.value(QStringLiteral("LoadPath")).toString(), documents);
  EXPECT_EQ(store.value(QStringLiteral("PDFPath")).toString(), documents);
  EXPECT_EQ(store.value(QStringLiteral("Language")).toString(), QStringLiteral("de"));
  EXPECT_EQ(store.value(QStringLiteral("TempMWZ")).toInt(), 0);
  // StartInfo is stored as the text "1", the same 0/1 form that WriteBoolValue produces below.
  EXPECT_EQ(store.value(QStringLiteral("StartInfo")).toString(), QStringLiteral("1"));
  // Never written by the program.
  EXPECT_FALSE(store.contains(QStringLiteral("ComAutoStart")));

  // The second Shell reads the store the first one just filled, so its Version matches.
  Shell second;
  EXPECT_FALSE(second.core->SettingsOutdated());
}

// A stored Version of 3.3.9 is not 3.4.0, so the start marks the settings outdated and writes the
// current Version. PosX stays 77, so the rewrite keeps the stored values.
TEST_F(SettingsStoreTest, AnotherVersionIsOutdatedAndRewrittenAtStart)
{
  Store().setValue(QStringLiteral("Version"), QStringLiteral("3.3.9"));
  Store().setValue(QStringLiteral("PosX"), 77);
  Shell shell;
  EXPECT_TRUE(shell.core->SettingsOutdated());
  EXPECT_EQ(Store().value(QStringLiteral("Version")).toString(), QStringLiteral("3.4.0"));
  EXPECT_EQ(Store().value(QStringLiteral("PosX")).toInt(), 77);
}

TEST_F(SettingsStoreTest, StoredValuesAreTakenAtStart)
{
  {
    // The store is filled inside a block, so this QSettings is destroyed and its writes reach the
    // store before the Shell opens its own.
    QSettings store = Store();
    store.setValue(QStringLiteral("Version"), QStringLiteral("3.4.0"));
    store.setValue(QStringLiteral("PosX"), 30);
    store.setValue(QStringLiteral("PosY"), 40);
    store.setValue(QStringLiteral("DimX"), 700);
    store.setValue(QStringLiteral("DimY"), 450);
    store.setValue(QStringLiteral("File1"), QStringLiteral("/data/sets/tank1.dat"));
    store.setValue(QStringLiteral("File2"), QStringLiteral("/data/sets/tank2.dat"));
    store.setValue(QStringLiteral("LoadPath"), QStringLiteral("/data/sets/"));
    store.setValue(QStringLiteral("PDFPath"), QStringLiteral("/data/pdf/"));
    // The mixed-case value still gives Language "fr", and the menu captions come out in French, as
    // MenuItem9 shows below.
    store.setValue(QStringLiteral("Language"), QStringLiteral("FRançais"));
    store.setValue(QStringLiteral("TempMWZ"), 1);
    store.setValue(QStringLiteral("StartInfo"), 0);
    store.setValue(QStringLiteral("ComAutoStart"), 0);
  }
  Shell shell;
  TCoreForm& core = *shell.core;
  EXPECT_FALSE(core.SettingsOutdated());
  EXPECT_EQ(core.geometry().topLeft(), QPoint(30, 40));
  EXPECT_EQ(core.size(), QSize(700, 450));
  EXPECT_EQ(core.RecentFiles[0], QStringLiteral("/data/sets/tank1.dat"));
  EXPECT_EQ(core.RecentFiles[1], QStringLiteral("/data/sets/tank2.dat"));
  // Two stored files make the separator and the first two entries visible, while the third entry
  // stays hidden.
  EXPECT_TRUE(core.Ntrenn->isVisible());
  EXPECT_TRUE(core.NDateiAlt[0]->isVisible());
  EXPECT_TRUE(core.NDateiAlt[1]->isVisible());
  EXPECT_FALSE(core.NDateiAlt[2]->isVisible());
  // The entry text is the accelerator "&1", the file name, two blanks, and the folder in
  // parentheses without its trailing slash, as in "(/data/sets)" for "/data/sets/tank1.dat".
  EXPECT_EQ(core.NDateiAlt[0]->text(), QStringLiteral("&1 tank1.dat  (/data/sets)"));
  // Both the open and save dialogs take LoadPath; only the PDF dialog takes PDFPath.
  EXPECT_EQ(core.OpenDialog1.Folder, QStringLiteral("/data/sets/"));
  EXPECT_EQ(core.SaveDialog1.Folder, QStringLiteral("/data/sets/"));
  EXPECT_EQ(core.SavePDFDialog.Folder, QStringLiteral("/data/pdf/"));
  EXPECT_EQ(shell.state.Language, QStringLiteral("fr"));
  EXPECT_EQ(shell.state.TempUnit, 1);
  EXPECT_FALSE(shell.state.StartInfo);
  EXPECT_FALSE(shell.state.ComAutoStart);
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("&Ouvrir ..."));
}

TEST_F(SettingsStoreTest, TempMWZOtherThanOneReadsAsZero)
{
  // Each of 2, -1 and 0 gives TempUnit 0; only a stored 1 gives 1, as StoredValuesAreTakenAtStart
  // shows.
  for (const int stored : {2, -1, 0}) {
    Store().setValue(QStringLiteral("TempMWZ"), stored);
    Shell shell;
    EXPECT_EQ(shell.state.TempUnit, 0) << stored;
  }
}

// Booleans are written as "0" or "1", and on reading, a stored 5 still counts as true. A missing
// key gives nullopt from each of the three readers instead of a default, so the caller chooses the
// fallback.
TEST_F(SettingsStoreTest, BooleansAreZeroOrOneAndAnyNonZeroNumberReadsTrue)
{
  WriteBoolValue(QStringLiteral("StartInfo"), false);
  EXPECT_EQ(Store().value(QStringLiteral("StartInfo")).toString(), QStringLiteral("0"));
  WriteBoolValue(QStringLiteral("StartInfo"), true);
  EXPECT_EQ(Store().value(QStringLiteral("StartInfo")).toString(), QStringLiteral("1"));
  Store().setValue(QStringLiteral("StartInfo"), 5);
  EXPECT_EQ(ReadBoolValue(QStringLiteral("StartInfo")), std::optional<bool>(true));
  EXPECT_EQ(ReadBoolValue(QStringLiteral("Missing")), std::nullopt);
  EXPECT_EQ(ReadIntValue(QStringLiteral("Missing")), std::nullopt);
  EXPECT_EQ(ReadStringValue(QStringLiteral("Missing")), std::nullopt);
}

TEST_F(SettingsStoreTest, ClosingTheWindowSavesItsValues)
{
  {
    Shell shell;
    // setGeometry keeps the current size and moves the corner to 50,60; resize then changes only
    // the size.
    shell.core->setGeometry(QRect(QPoint(50, 60), shell.core->size()));
    shell.core->resize(640, 420);
    // Index 1 of the language menu is the language stored as "en" below.
    shell.core->MSpracheClick(1);
    shell.state.StartInfo = false;
    shell.state.TempUnit = 1;
    shell.core->SaveDialog1.Folder = QStringLiteral("/data/load/");
    shell.core->SavePDFDialog.Folder = QStringLiteral("/data/pdf/");
    // UpdateRecentFiles takes state.FileName into the recent list, which is why File1 holds it
    // after closing.
    shell.state.FileName = QStringLiteral("/data/load/a.dat");
    shell.core->UpdateRecentFiles();
    // The settings are written by the window's close handling. The Shell is destroyed at the end
    // of the block, before the store is read.
    shell.Close();
  }
  QSettings store = Store();
  EXPECT_EQ(store.value(QStringLiteral("PosX")).toInt(), 50);
  EXPECT_EQ(store.value(QStringLiteral("PosY")).toInt(), 60);
  EXPECT_EQ(store.value(QStringLiteral("DimX")).toInt(), 640);
  EXPECT_EQ(store.value(QStringLiteral("DimY")).toInt(), 420);
  EXPECT_EQ(store.value(QStringLiteral("File1")).toString(), QStringLiteral("/data/load/a.dat"));
  EXPECT_EQ(store.value(QStringLiteral("LoadPath")).toString(), QStringLiteral("/data/load/"));
  EXPECT_EQ(store.value(QStringLiteral("PDFPath")).toString(), QStringLiteral("/data/pdf/"));
  EXPECT_EQ(store.value(QStringLiteral("Language")).toString(), QStringLiteral("en"));
  EXPECT_EQ(store.value(QStringLiteral("TempMWZ")).toInt(), 1);
  EXPECT_EQ(store.value(QStringLiteral("StartInfo")).toInt(), 0);
}

// A stored position is kept only while the left edge is at most width - 41 right of the monitor's
// left, and the top is not above the monitor and at least 60 pixels above its bottom. Any other
// position becomes 10,10. For example, on a monitor 1920 wide starting at 0, x 1879 is kept and x
// 1881 is replaced.
TEST_F(SettingsStoreTest, APositionOffTheMonitorIsReplacedByTenTen)
{
  const QRect monitor = QGuiApplication::primaryScreen()->geometry();
  struct Case {
    int x, y;
    bool onScreen;
  };
  const Case cases[] = {
      {monitor.left() + monitor.width() - 41, 100, true},  // left edge just inside
      {monitor.left() + monitor.width() - 39, 100, false}, // more than width - 40 to the right
      {100, monitor.top() + monitor.height() - 60, true},  // top exactly 60 above the bottom
      {100, monitor.top() + monitor.height() - 59, false}, // within 60 pixels of the bottom
      {100, monitor.top() - 1, false},                     // above the monitor
  };
  for (const Case& c : cases) {
    // The store is cleared on every pass, so neither the previous case's position nor the Version
    // its Shell wrote carries over.
    ClearStore();
    Store().setValue(QStringLiteral("PosX"), c.x);
    Store().setValue(QStringLiteral("PosY"), c.y);
    Shell shell;
    EXPECT_EQ(shell.core->geometry().topLeft(), c.onScreen ? QPoint(c.x, c.y) : QPoint(10, 10)) << c.x << "," << c.y;
  }
}

// The simulation window's position has no fallback: the readers give nullopt on an empty store,
// and negative values round-trip unchanged.
TEST_F(SettingsStoreTest, TheSimulationWindowPositionHasNoDefault)
{
  EXPECT_EQ(ReadSimX(), std::nullopt);
  EXPECT_EQ(ReadSimY(), std::nullopt);
  WriteSimX(120);
  WriteSimY(-30);
  EXPECT_EQ(ReadSimX(), std::optional<int>(120));
  EXPECT_EQ(ReadSimY(), std::optional<int>(-30));
}

// The wanted point is the client area's corner, and the frame is kept inside the screen. For
// example, x 900 + 774 + 4 overruns 1280, so x becomes 502, which ends at exactly 1280. A y of 10
// becomes 30, putting the frame's top at 0. The point -50,900 becomes 4,496, so the frame touches
// the left edge and the bottom at 996 + 4 = 1000.
TEST(WindowPlacementTest, AWindowIsKeptOnTheScreenWithItsTitleBarVisible)
{
  const QRect screen(0, 0, 1280, 1000);
  const QMargins frame(4, 30, 4, 4);
  const QSize size(774, 500);
  struct Case {
    QPoint wanted, placed;
  };
  const Case cases[] = {
      {{100, 100}, {100, 100}}, // on screen: exactly where it was
      {{100, 10}, {100, 30}},   // title bar above the screen: down below it
      {{100, -400}, {100, 30}},
      {{900, 100}, {502, 100}}, // right edge off screen: moved left until it fits
      {{-50, 900}, {4, 496}},   // off at the left and the bottom
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeptOnScreen(c.wanted, size, frame, screen), c.placed) << c.wanted.x() << "," << c.wanted.y();
  // Taller than the screen (a window at 200 % on a small screen): its title bar stays reachable.
  EXPECT_EQ(KeptOnScreen({100, 300}, QSize(774, 1400), frame, screen), QPoint(100, 30));
}
