// Starting the program with a data set (parmix FILE.dat, a double click on the file): once the
// start-up tasks have run, the file opens in the window of its kind as a recent-file entry does;
// a file that cannot be routed gives the reader's message in the user's language and leaves the
// selection window usable.
#include "ShellTestSupport.h"

#include "UserInput.h"

#include <QApplication>

#include "dataset/DataSetFile.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>

using namespace parmix;
using namespace parmix::test;

namespace {

class StartFromFileTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearStore();
    Store().setValue(QStringLiteral("StartInfo"), 0);
    ASSERT_TRUE(dir_.isValid());
  }

  QTemporaryDir dir_;
};

} // namespace

TEST_F(StartFromFileTest, TheFileOpensInTheWindowOfItsKindAfterTheStartUpTasks)
{
  const QString path = TestDataFile(QStringLiteral("dataset-pt.dat"));
  Shell shell({.StartupTimer = true});
  shell.core->OpenFileAtStart(path);
  bool loadPending = false;
  ModalDriver driver([&](QWidget* window) {
    loadPending = shell.state.LoadPending;
    QTimer::singleShot(60, window, [window] { ModalDriver::CloseWindow(window); });
  });
  ASSERT_TRUE(PumpUntil([&] { return !driver.Names.isEmpty() && !QApplication::activeModalWidget(); }, 5000));

  EXPECT_EQ(driver.Names, QStringList{QStringLiteral("KV73200Form")});
  EXPECT_TRUE(shell.answers.Messages.isEmpty()) << shell.answers.Messages.join(';').toStdString();
  // The window read the file, as from a recent-file entry.
  TDeviceParams expected;
  ASSERT_EQ(ReadDataSet(std::filesystem::path(path.toStdString()), DeviceKind::Pt, expected), DataSetStatus::Ok);
  EXPECT_TRUE(shell.state.DevParams == expected);
  EXPECT_FALSE(shell.state.LoadPending);
  EXPECT_EQ(shell.core->RecentFiles[0], path);
  EXPECT_EQ(shell.core->SaveDialog1.FileName, path);
  EXPECT_TRUE(shell.core->isVisible());
}

TEST_F(StartFromFileTest, AFileThatCannotBeRoutedIsReportedAndTheProgramStaysUsable)
{
  const QString foreign = dir_.filePath(QStringLiteral("foreign.dat"));
  {
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK\x03\x04 not a data set", 20);
  }
  const QString missing = dir_.filePath(QStringLiteral("missing.dat"));
  const struct {
    const char* language;
    QString path;
    QString message;
  } cases[] = {
      {"de", missing, QStringLiteral("Fehler beim Lesen der Datei!\n") + missing + QStringLiteral(": No such file or directory")},
      {"en", missing, QStringLiteral("Error reading file!\n") + missing + QStringLiteral(": No such file or directory")},
      {"de", foreign, QStringLiteral("Datei fehlerhaft!")},
      {"fr", foreign, QStringLiteral("Le fichier est corrompu!")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString() + " " + c.language);
    Store().setValue(QStringLiteral("Language"), QLatin1String(c.language));
    Shell shell({.StartupTimer = true});
    TCoreForm& core = *shell.core;
    core.OpenFileAtStart(c.path);
    ModalDriver driver;
    ASSERT_TRUE(PumpUntil([&] { return !shell.answers.Messages.isEmpty(); }, 5000));
    EXPECT_EQ(shell.answers.Messages, QStringList{c.message});
    EXPECT_TRUE(driver.Names.isEmpty());
    EXPECT_TRUE(core.isVisible());
    // The user goes on: a kind chosen in the list opens its window.
    core.ListView1->setCurrentRow(0);
    core.ListView1->item(0)->setSelected(true);
    Click(core.ButtonStart);
    EXPECT_EQ(driver.Names, QStringList{QStringLiteral("KV73000Form")});
    EXPECT_TRUE(core.isVisible());
  }
}
