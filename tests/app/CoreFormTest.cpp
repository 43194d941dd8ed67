// The selection window itself: controls, captions, layout, recent files, languages,
// start-up tasks, and pictures of it for a person to look at.
#include "ShellTestSupport.h"
#include "UserInput.h"

#include "HelpSystem.h"

#include "AboutForm.h"
#include "PopupForm.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

using namespace parmix;
using namespace parmix::test;

namespace {

// Each test starts from a cleared store with StartInfo at 0. The start-up tasks then open no About
// window, and no recent files or language from an earlier test carry over.
class CoreFormTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    ClearStore();
    Store().setValue(QStringLiteral("StartInfo"), 0);
  }
};

// Sets both the current row and the selection. The start button and the status text follow the
// selection, as clearing it in a later test shows.
void Select(TCoreForm& core, int position)
{
  core.ListView1->setCurrentRow(position);
  core.ListView1->item(position)->setSelected(true);
}

} // namespace

// The list shows the three device kinds in a fixed order, each with a 64-pixel icon and not
// editable. With nothing selected, Start is disabled and the automatic button starts hidden. The
// second status panel reads " kein COM" in German.
TEST_F(CoreFormTest, ShowsTheThreeKindsWithTheirPicturesInTableOrder)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  EXPECT_EQ(core.windowTitle(), QStringLiteral("Parmix :: Korvath Instruments"));
  EXPECT_EQ(core.minimumSize(), QSize(520, 300));
  ASSERT_EQ(core.ListView1->count(), 3);
  EXPECT_EQ(core.ListView1->item(0)->text(), QStringLiteral("VEXA-K730-Uni"));
  EXPECT_EQ(core.ListView1->item(1)->text(), QStringLiteral("VEXA-K732-Pt"));
  EXPECT_EQ(core.ListView1->item(2)->text(), QStringLiteral("VEXA-K738-TC"));
  EXPECT_EQ(core.ListView1->iconSize(), QSize(64, 64));
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(core.ListView1->item(i)->icon().isNull());
    EXPECT_FALSE(core.ListView1->item(i)->flags() & Qt::ItemIsEditable);
  }
  EXPECT_FALSE(core.ButtonStart->isEnabled());
  EXPECT_FALSE(core.ButtonAutoStart->isVisible());
  EXPECT_TRUE(core.ButtonClose->isVisible());
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QString());
  EXPECT_EQ(core.StatusBar1Panels[1]->text(), QStringLiteral(" kein COM"));
  EXPECT_FALSE(core.windowIcon().isNull());
}

// Checks the German captions, shortcuts, hidden entries and dialog filters. A filter is kept as
// pipe-separated text/pattern pairs, and the open and save data-set dialogs share one filter.
TEST_F(CoreFormTest, MenuHasTheItemsShortcutsAndHiddenEntriesOfTheSpecification)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  EXPECT_EQ(core.MenuItem1->title(), QStringLiteral("&Datei"));
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("Ö&ffnen ..."));
  EXPECT_EQ(core.MenuItem9->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(core.MenuItem3->text(), QStringLiteral("&Beenden"));
  // Ctrl+Q is shown; Ctrl+F4 works as before.
  EXPECT_EQ(core.MenuItem3->shortcuts(),
            (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Q")), QKeySequence(QStringLiteral("Ctrl+F4"))}));
  EXPECT_EQ(core.MenuItem2->title(), QStringLiteral("&Einstellungen"));
  EXPECT_EQ(core.MenuItem21->text(), QStringLiteral("&Deutsch"));
  EXPECT_EQ(core.MenuItem22->text(), QStringLiteral("&English"));
  EXPECT_EQ(core.MenuItem5->text(), QStringLiteral("&Français"));
  EXPECT_EQ(core.MenuItem12->text(), QStringLiteral("&Kommunikation ..."));
  EXPECT_EQ(core.MenuItem4->title(), QStringLiteral("&Hilfe"));
  EXPECT_EQ(core.MHilfe->text(), QStringLiteral("&Hilfe anzeigen\tF1"));
  EXPECT_EQ(core.MenuItem7->text(), QStringLiteral("Ü&ber Parmix ..."));
  // Help, then About, at the end of the Help menu.
  EXPECT_EQ(core.MenuItem4->actions().mid(core.MenuItem4->actions().size() - 2), (QList<QAction*>{core.MHilfe, core.MenuItem7}));
  // These actions exist but stay hidden, while About is visible.
  for (QAction* hidden : {core.MHilfeThemen, core.MZurWebsite, core.MenuItem18, core.MenuItem19, core.MenuItem6})
    EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(core.MenuItem7->isVisible());
  EXPECT_EQ(core.ButtonStart->text(), QStringLiteral("&Gerät auswählen"));
  EXPECT_EQ(core.ButtonAutoStart->text(), QStringLiteral("&Automatisch auswählen"));
  EXPECT_EQ(core.ButtonClose->text(), QStringLiteral("&Programm beenden"));
  // QtFilterOf turns the pipe form into Qt's ";;"-separated form.
  EXPECT_EQ(core.OpenDialog1.Filter, QStringLiteral("Gerätedaten (*.dat)|*.dat|Alle Dateien (*.*)|*.*"));
  EXPECT_EQ(core.SaveDialog1.Filter, core.OpenDialog1.Filter);
  EXPECT_EQ(core.SavePDFDialog.Filter, QStringLiteral("Adobe PDF-Datei (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*"));
  // "*.*" would hide files without an extension from "Alle Dateien".
  EXPECT_EQ(QtFilterOf(core.OpenDialog1.Filter), QStringLiteral("Gerätedaten (*.dat);;Alle Dateien (*)"));
  EXPECT_EQ(core.OpenDialog1.DefaultSuffix, QStringLiteral("dat"));
  EXPECT_EQ(core.SavePDFDialog.DefaultSuffix, QStringLiteral("pdf"));
}

// MSpracheClick takes a language tag: 0 German, 1 English, 2 French. The first status panel names
// the selected kind in the current language and updates on each switch. It is emptied when the
// selection is cleared.
TEST_F(CoreFormTest, SelectingAKindEnablesTheStartButtonAndDescribesIt)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  Select(core, 1);
  EXPECT_TRUE(core.ButtonStart->isEnabled());
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QStringLiteral("Pt-Temp.-Messumformer VEXA-K732-Pt"));
  core.MSpracheClick(1);
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QStringLiteral("Pt Temp. Transmitter VEXA-K732-Pt"));
  core.MSpracheClick(2);
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QStringLiteral("Pt Transm. de température VEXA-K732-Pt"));
  core.ListView1->clearSelection();
  EXPECT_FALSE(core.ButtonStart->isEnabled());
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QString());
}

// At each size, the list keeps a 12-pixel margin on the left, top and right. Its height is the
// central widget's height plus the status bar's height, minus 100. The button row starts 12 pixels
// below the list: Start at the left, the automatic button 6 pixels after it, and Close ending
// where the list ends. Status panel 0 takes the window width minus panel 1 minus 30.
TEST_F(CoreFormTest, LayoutFollowsTheWindowSize)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  for (const QSize size : {QSize(600, 400), QSize(900, 620), QSize(520, 300)}) {
    core.resize(size);
    // Lets the resize and layout events be handled before the geometry is read.
    Pump(20);
    const QWidget* client = core.centralWidget();
    const int clientHeight = client->height() + core.statusBar()->height();
    EXPECT_EQ(core.ListView1->geometry(), QRect(12, 12, client->width() - 24, clientHeight - 100)) << size.width();
    const int top = core.ListView1->geometry().bottom() + 1 + 12;
    EXPECT_EQ(core.ButtonStart->pos(), QPoint(12, top));
    EXPECT_EQ(core.ButtonAutoStart->pos(), QPoint(12 + core.ButtonStart->width() + 6, top));
    EXPECT_EQ(core.ButtonClose->x() + core.ButtonClose->width(), 12 + core.ListView1->width());
    EXPECT_EQ(core.ButtonClose->y(), top);
    // The buttons stay inside the window above the status bar.
    EXPECT_LE(core.ButtonClose->geometry().bottom(), client->height());
    EXPECT_EQ(core.StatusBar1Panels[0]->width(), core.width() - core.StatusBar1Panels[1]->width() - 30);
  }
}

// open stands for loading a data set: it sets the state's file name, then asks the form to update
// its list of four recent files.
TEST_F(CoreFormTest, RecentFilesMoveToTheTopAndAreNeverListedTwice)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  auto open = [&](const QString& path) {
    shell.state.FileName = path;
    core.UpdateRecentFiles();
  };
  const auto entries = [&] {
    return QStringList{core.RecentFiles[0], core.RecentFiles[1], core.RecentFiles[2], core.RecentFiles[3]};
  };

  open(QStringLiteral("/data/a.dat"));
  open(QStringLiteral("/data/a.dat"));
  open(QStringLiteral("/data/a.dat"));
  // Opening one file three times keeps a single entry. With one entry, its menu item and the
  // separator are visible and the second item is hidden.
  EXPECT_EQ(entries(), (QStringList{"/data/a.dat", "", "", ""}));
  EXPECT_TRUE(core.Ntrenn->isVisible());
  EXPECT_TRUE(core.NDateiAlt[0]->isVisible());
  EXPECT_FALSE(core.NDateiAlt[1]->isVisible());

  open(QStringLiteral("/data/b.dat"));
  open(QStringLiteral("/data/c.dat"));
  open(QStringLiteral("/data/d.dat"));
  // Four different files fill the list, newest first.
  EXPECT_EQ(entries(), (QStringList{"/data/d.dat", "/data/c.dat", "/data/b.dat", "/data/a.dat"}));
  // Entry 2 swaps with entry 1.
  open(QStringLiteral("/data/c.dat"));
  EXPECT_EQ(entries(), (QStringList{"/data/c.dat", "/data/d.dat", "/data/b.dat", "/data/a.dat"}));
  // Entry 3 moves to the top, entries 1 and 2 shift down, entry 4 stays.
  open(QStringLiteral("/data/b.dat"));
  EXPECT_EQ(entries(), (QStringList{"/data/b.dat", "/data/c.dat", "/data/d.dat", "/data/a.dat"}));
  // A fifth file drops the oldest.
  open(QStringLiteral("/data/e.dat"));
  EXPECT_EQ(entries(), (QStringList{"/data/e.dat", "/data/b.dat", "/data/c.dat", "/data/d.dat"}));
  // Entry 4 comes back as a new file.
  open(QStringLiteral("/data/d.dat"));
  EXPECT_EQ(entries(), (QStringList{"/data/d.dat", "/data/e.dat", "/data/b.dat", "/data/c.dat"}));
  // The empty name changes nothing.
  open(QString());
  EXPECT_EQ(entries(), (QStringList{"/data/d.dat", "/data/e.dat", "/data/b.dat", "/data/c.dat"}));

  // All four items are visible, each numbered from 1 and captioned by RecentFileMenuText from its
  // entry.
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(core.NDateiAlt[i]->isVisible()) << i;
    EXPECT_EQ(core.NDateiAlt[i]->text(), TCoreForm::RecentFileMenuText(static_cast<int>(i) + 1, core.RecentFiles[i])) << i;
  }
  EXPECT_EQ(core.NDateiAlt[0]->text(), QStringLiteral("&1 d.dat  (/data)"));
  // The window title does not take the open file's name.
  EXPECT_EQ(core.windowTitle(), QStringLiteral("Parmix :: Korvath Instruments"));

  // They are kept for the next start.
  shell.Close();
  // A new shell reads the list back from the store in the same order and shows all four items.
  Shell next;
  EXPECT_EQ(next.core->RecentFiles[0], QStringLiteral("/data/d.dat"));
  EXPECT_EQ(next.core->RecentFiles[3], QStringLiteral("/data/c.dat"));
  EXPECT_TRUE(next.core->NDateiAlt[3]->isVisible());
}

// The caption is the path's first part, then " ... ", then the file name, joined with the
// platform's separator. The first part is the root folder, the drive letter, or the server with
// its share. Backslash paths are split the same way on any platform, and an empty path gives an
// empty caption.
TEST_F(CoreFormTest, RecentFileCaptionShowsTheDrivePartAndTheFileName)
{
  const QString sep = QDir::separator();
  const auto caption = [&](const QString& drive, const QString& name) {
    return drive + sep + QStringLiteral(" ... ") + sep + name;
  };
  EXPECT_EQ(TCoreForm::RecentFileCaption(QStringLiteral("/home/anna/data/tank1.dat")),
            caption(QDir::toNativeSeparators(QStringLiteral("/home")), QStringLiteral("tank1.dat")));
  EXPECT_EQ(TCoreForm::RecentFileCaption(QStringLiteral("C:\\Daten\\Anlage\\tank2.dat")),
            caption(QStringLiteral("C:"), QStringLiteral("tank2.dat")));
  EXPECT_EQ(TCoreForm::RecentFileCaption(QStringLiteral("\\\\server\\share\\sets\\tank3.dat")),
            caption(QDir::toNativeSeparators(QStringLiteral("//server/share")), QStringLiteral("tank3.dat")));
  EXPECT_EQ(TCoreForm::RecentFileCaption(QString()), QString());
}

// A transfer window that exists before a switch is re-translated in place, to English and back to
// German.
TEST_F(CoreFormTest, LanguageSwitchTranslatesAndComesBackToTheSameTexts)
{
  Shell shell({.PopupForm = true});
  TCoreForm& core = *shell.core;
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("Ö&ffnen ..."));
  TPopupForm* popup = shell.state.Windows.Popup(); // a transfer window that is already there

  core.MSpracheClick(1);
  EXPECT_EQ(shell.state.Language, QStringLiteral("en"));
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("&Open ..."));
  EXPECT_EQ(core.MenuItem1->title(), QStringLiteral("&File"));
  EXPECT_EQ(core.MenuItem7->text(), QStringLiteral("&About Parmix ..."));
  EXPECT_EQ(core.ButtonStart->text(), QStringLiteral("Select &device"));
  EXPECT_EQ(core.StatusBar1Panels[1]->text(), QStringLiteral(" no COM"));
  EXPECT_EQ(core.OpenDialog1.Filter, QStringLiteral("Device data (*.dat)|*.dat|All files (*.*)|*.*"));
  // The transfer window re-translated itself.
  EXPECT_EQ(popup->Button1->text(), QStringLiteral("Cancel"));

  core.MSpracheClick(0);
  EXPECT_EQ(shell.state.Language, QStringLiteral("de"));
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("Ö&ffnen ..."));
  EXPECT_EQ(popup->Button1->text(), QStringLiteral("Abbrechen"));
  // one made after a switch starts in the language in use
  shell.state.Windows.PopupForm = nullptr;
  // After the pointer is cleared and the window deleted, Popup() makes a new window, which comes
  // up in French.
  delete popup;
  core.MSpracheClick(2);
  EXPECT_EQ(shell.state.Windows.Popup()->Button1->text(), QStringLiteral("Annuler"));
  core.MSpracheClick(0);

  core.MSpracheClick(2);
  EXPECT_EQ(shell.state.Language, QStringLiteral("fr"));
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("&Ouvrir ..."));
  EXPECT_TRUE(core.MenuItem7->text().contains(QStringLiteral("propos de Parmix ...")));

  // Any other positive tag is English.
  core.MSpracheClick(7);
  // Tag 7 is not 0 or 2, so it selects English.
  EXPECT_EQ(shell.state.Language, QStringLiteral("en"));

  // The language items read the same in every language; "Français" is fixed. The current one is
  // checked.
  for (const int tag : {0, 1, 2}) {
    core.MSpracheClick(tag);
    EXPECT_EQ(core.MenuItem21->text(), QStringLiteral("&Deutsch"));
    EXPECT_EQ(core.MenuItem22->text(), QStringLiteral("&English"));
    EXPECT_EQ(core.MenuItem5->text(), QStringLiteral("&Français"));
    EXPECT_EQ(core.MenuItem21->isChecked(), tag == 0) << tag;
    EXPECT_EQ(core.MenuItem22->isChecked(), tag == 1) << tag;
    EXPECT_EQ(core.MenuItem5->isChecked(), tag == 2) << tag;
  }
}

// Qt's own standard button texts and native shortcut names follow each switch. "Strg" appears only
// in German. The cases return to English after German and French, so nothing from an earlier
// language may stay.
TEST_F(CoreFormTest, QtsOwnTextsFollowTheLanguage)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  const struct { int tag; const char* cancel; const char* open; } cases[] = {
      {1, "Cancel", "Ctrl+O"}, {0, "Abbrechen", "Strg+O"}, {2, "Annuler", "Ctrl+O"}, {1, "Cancel", "Ctrl+O"},
  };
  for (const auto& c : cases) {
    core.MSpracheClick(c.tag);
    QCoreApplication::processEvents(); // the language-change event reaches the widgets
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel)) << c.tag;
    EXPECT_EQ(QKeySequence(QKeySequence::Open).toString(QKeySequence::NativeText), QString::fromUtf8(c.open)) << c.tag;
  }
}

// The code is put straight into the state, because MSpracheClick takes only tags. TranslateMain
// with a code that has no catalog leaves the German texts in place.
TEST_F(CoreFormTest, AnUnknownLanguageCodeKeepsTheTextsShownBefore)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  core.MSpracheClick(0);
  shell.state.Language = QStringLiteral("xx");
  core.TranslateMain(shell.state.Language);
  core.ApplyMainCaptions();
  EXPECT_EQ(core.MenuItem9->text(), QStringLiteral("Ö&ffnen ..."));
  // No language item is checked for a code without catalog.
  for (const QAction* item : {core.MenuItem21, core.MenuItem22, core.MenuItem5})
    EXPECT_FALSE(item->isChecked());
  // Where a text is chosen by language, an unknown code takes the English one.
  Select(core, 0);
  EXPECT_EQ(core.StatusBar1Panels[0]->text(), QStringLiteral("Temp./Univ. Transmitter VEXA-K730-Uni"));
}

// A stored code is lower-cased at start, so "EN" becomes "en" and checks the English item. An
// unknown stored code is kept as the state's language. The texts stay those shown before, here the
// English from the previous shell in the same process.
TEST_F(CoreFormTest, AStoredLanguageIsTakenAtStartAndAnUnknownOneShowsTheTextsAsTheyWere)
{
  Store().setValue(QStringLiteral("Language"), QStringLiteral("EN"));
  {
    Shell shell;
    EXPECT_EQ(shell.state.Language, QStringLiteral("en"));
    EXPECT_EQ(shell.core->MenuItem9->text(), QStringLiteral("&Open ..."));
    EXPECT_TRUE(shell.core->MenuItem22->isChecked());
  }
  Store().setValue(QStringLiteral("Language"), QStringLiteral("it"));
  Shell shell;
  EXPECT_EQ(shell.state.Language, QStringLiteral("it"));
  EXPECT_EQ(shell.core->MenuItem9->text(), QStringLiteral("&Open ...")); // the language shown before
}

// With StartInfo 1, the start-up timer opens the About window modally with the option set. The
// driver clicks the box off and closes the window 20 ms later. The cleared option reaches the
// state, and the timer is no longer active.
TEST_F(CoreFormTest, StartupTasksShowTheAboutWindowWhenStartInfoIsSet)
{
  Store().setValue(QStringLiteral("StartInfo"), 1);
  {
    Shell shell({.StartupTimer = true, .AboutForm = true});
    ModalDriver driver([](QWidget* window) {
      auto* about = qobject_cast<TAboutForm*>(window);
      ASSERT_NE(about, nullptr);
      EXPECT_TRUE(about->startInfo());
      // The user clears "Diese Info beim Start zeigen" and closes the window.
      about->CheckBoxStartinfo->click();
      QTimer::singleShot(20, about, [about] { ModalDriver::CloseWindow(about); });
    });
    // Waits up to 3 seconds until a modal window has been seen and none remains, so exactly one
    // About window was shown.
    EXPECT_TRUE(PumpUntil([&] { return !driver.Classes.isEmpty() && !QApplication::activeModalWidget(); }, 3000));
    EXPECT_EQ(driver.Classes, QStringList{QStringLiteral("parmix::TAboutForm")});
    EXPECT_FALSE(shell.state.StartInfo);
    EXPECT_FALSE(shell.core->Timer1.isActive());
    shell.Close();
  }
  // Closing the shell writes the cleared option to the store as 0.
  EXPECT_EQ(Store().value(QStringLiteral("StartInfo")).toInt(), 0);
  // The next start shows no About window.
  Shell shell({.StartupTimer = true, .AboutForm = true});
  ModalDriver driver;
  // During 1.2 seconds of pumping, no modal window appears at the next start.
  Pump(1200);
  EXPECT_TRUE(driver.Classes.isEmpty());
}

// The About menu item opens the About window as a modal window of that class.
TEST_F(CoreFormTest, TheAboutMenuItemShowsTheAboutWindow)
{
  Shell shell({.AboutForm = true});
  ModalDriver driver;
  shell.core->MenuItem7->trigger();
  EXPECT_EQ(driver.Classes, QStringList{QStringLiteral("parmix::TAboutForm")});
}

// Only an exact, upper-case /SELVIK as the first argument sets the mode; lower case or a later
// position does not. A form built with the mode set has the same title and the same list as a
// plain one.
TEST_F(CoreFormTest, SelvikModeComesFromTheFirstArgumentAndChangesNothingHere)
{
  EXPECT_TRUE(SelvikModeOf({QStringLiteral("parmix"), QStringLiteral("/SELVIK")}));
  EXPECT_TRUE(SelvikModeOf({QStringLiteral("parmix"), QStringLiteral("/SELVIK"), QStringLiteral("--demo")}));
  EXPECT_FALSE(SelvikModeOf({QStringLiteral("parmix"), QStringLiteral("/selvik")}));
  EXPECT_FALSE(SelvikModeOf({QStringLiteral("parmix"), QStringLiteral("--demo"), QStringLiteral("/SELVIK")}));
  EXPECT_FALSE(SelvikModeOf({QStringLiteral("parmix")}));

  Shell plain;
  const QString title = plain.core->windowTitle();
  const int items = plain.core->ListView1->count();
  // The plain form is destroyed before the Selvik form is built.
  plain.core.reset();
  Shell selvik;
  selvik.state.SelvikMode = true;
  selvik.core = std::make_unique<TCoreForm>(selvik.state);
  EXPECT_EQ(selvik.core->windowTitle(), title);
  EXPECT_EQ(selvik.core->ListView1->count(), items);
  EXPECT_TRUE(selvik.state.SelvikMode);
}

// Close emits closed exactly once and hides the window.
TEST_F(CoreFormTest, ClosingTheWindowEndsTheProgram)
{
  Shell shell;
  int closed = 0;
  QObject::connect(shell.core.get(), &TCoreForm::closed, [&closed] { ++closed; });
  shell.core->ButtonClose->click();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(shell.core->isVisible());
}

// For each language, the automatic button is forced visible and the first kind is selected, so the
// saved picture shows every control.
TEST_F(CoreFormTest, PicturesOfTheSelectionWindow)
{
  // Saved for a person to look at (build folder, tests/app/screenshots).
  for (const auto& [tag, name] : {std::pair{0, "selection-de"}, std::pair{1, "selection-en"}, std::pair{2, "selection-fr"}}) {
    Shell shell;
    TCoreForm& core = *shell.core;
    shell.state.ComConfirmed = true;
    core.ButtonAutoStart->setVisible(true);
    core.MSpracheClick(tag);
    Select(core, 0);
    Pump(50);
    const QString path = SaveScreenshot(core, QLatin1String(name));
    // The saved file must load as an image.
    EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
  }
  // The menus, with two recent files.
  Shell shell;
  TCoreForm& core = *shell.core;
  for (const char* file : {"/home/anna/anlage/tank1.dat", "/home/anna/anlage/tank2.dat"}) {
    shell.state.FileName = QLatin1String(file);
    core.UpdateRecentFiles();
  }
  // Each menu is opened at the window's corner, pumped so it paints, saved under its title and
  // hidden again.
  for (QMenu* menu : {core.MenuItem1, core.MenuItem2, core.MenuItem4}) {
    menu->popup(core.mapToGlobal(QPoint(0, 0)));
    Pump(30);
    SaveScreenshot(*menu, QStringLiteral("menu-") + menu->title());
    menu->hide();
  }
}

// The menu titles and the three buttons share one Alt scope in the window, so they form one group,
// and each menu's items form another. In every group, each text needs a mnemonic and no two may
// share one. This is checked in all three languages, with two numbered recent files present.
TEST_F(CoreFormTest, EveryMenuAndButtonHasItsOwnMnemonicInEachLanguage)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  for (const char* file : {"/home/anna/anlage/tank1.dat", "/home/anna/anlage/tank2.dat"}) {
    shell.state.FileName = QLatin1String(file);
    core.UpdateRecentFiles();
  }
  // Alt+letter in the window reaches the menu titles and the buttons alike.
  const auto windowLevel = [&] {
    QStringList texts{core.MenuItem1->title(), core.MenuItem2->title(), core.MenuItem4->title()};
    for (const QPushButton* button : {core.ButtonStart, core.ButtonAutoStart, core.ButtonClose})
      texts << button->text();
    return texts;
  };
  const auto itemsOf = [](const QMenu* menu) {
    QStringList texts;
    // Separators and actions with empty text take no mnemonic, so they are left out of the group.
    for (const QAction* action : menu->actions())
      if (!action->isSeparator() && !action->text().isEmpty())
        texts << action->text();
    return texts;
  };
  for (const int tag : {0, 1, 2}) {
    core.MSpracheClick(tag);
    for (const QStringList& group : {windowLevel(), itemsOf(core.MenuItem1), itemsOf(core.MenuItem2), itemsOf(core.MenuItem4)}) {
      QList<QKeySequence> keys;
      for (const QString& text : group) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        EXPECT_FALSE(key.isEmpty()) << tag << " " << text.toStdString();
        EXPECT_FALSE(keys.contains(key)) << tag << " " << text.toStdString() << " repeats a mnemonic of " << group.join(" | ").toStdString();
        keys << key;
      }
    }
  }
}

// The window must be active for the shortcut to reach it. Each key then emits closed exactly once
// and hides the window.
TEST_F(CoreFormTest, CtrlQAndCtrlF4Quit)
{
  for (const Qt::Key key : {Qt::Key_Q, Qt::Key_F4}) {
    Shell shell;
    TCoreForm& core = *shell.core;
    core.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &core; }, 2000));
    int closed = 0;
    QObject::connect(&core, &TCoreForm::closed, [&closed] { ++closed; });
    Key(&core, key, Qt::ControlModifier);
    EXPECT_EQ(closed, 1) << key;
    EXPECT_FALSE(core.isVisible()) << key;
  }
}

// The opener is replaced so that no browser starts, and it only records the pages. F1 with the
// list focused and the Help entry both open the German selection page. After a switch to English,
// the entry opens the English one. No message may appear.
TEST_F(CoreFormTest, F1AndTheHelpEntryShowTheSelectionWindowsPage)
{
  QList<QUrl> opened;
  SetHelpOpener([&opened](const QUrl& page) {
    opened << page;
    return true;
  });
  {
    Shell shell;
    TCoreForm& core = *shell.core;
    core.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &core; }, 2000));
    core.ListView1->setFocus();
    Key(&core, Qt::Key_F1);
    core.MHilfe->trigger();
    core.MSpracheClick(1);
    core.MHilfe->trigger();
    EXPECT_TRUE(shell.answers.Messages.isEmpty()) << shell.answers.Messages.join(';').toStdString();
  }
  // Resets the opener after the shell is gone.
  SetHelpOpener({});
  ASSERT_EQ(opened.size(), 3);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("/de/common/select-device.html"))) << opened[0].toString().toStdString();
  EXPECT_EQ(opened[1], opened[0]);
  EXPECT_TRUE(opened[2].toLocalFile().endsWith(QStringLiteral("/en/common/select-device.html"))) << opened[2].toString().toStdString();
}

// Without recent files, the File menu shows Open, a separator and Quit. With files, their items
// sit after that separator, newest first, followed by a second separator before Quit.
TEST_F(CoreFormTest, RecentFilesAreNumberedAboveQuitWithNameAndFolder)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  const auto visibleItems = [&] {
    QList<QAction*> items;
    for (QAction* action : core.MenuItem1->actions())
      if (action->isVisible())
        items << action;
    return items;
  };
  // None yet: Open, a line, Quit.
  EXPECT_EQ(visibleItems(), (QList<QAction*>{core.MenuItem9, core.MenuItem8, core.MenuItem3}));
  for (const char* file : {"/home/anna/anlage/tank1.dat", "/home/anna/R&D/tank2.dat"}) {
    shell.state.FileName = QLatin1String(file);
    core.UpdateRecentFiles();
  }
  EXPECT_EQ(visibleItems(), (QList<QAction*>{core.MenuItem9, core.MenuItem8, core.NDateiAlt[0], core.NDateiAlt[1],
                                             core.Ntrenn, core.MenuItem3}));
  // An ampersand of a name is shown as such, not taken as a mnemonic.
  EXPECT_EQ(core.NDateiAlt[0]->text(), QStringLiteral("&1 tank2.dat  (/home/anna/R&&D)"));
  EXPECT_EQ(core.NDateiAlt[1]->text(), QStringLiteral("&2 tank1.dat  (/home/anna/anlage)"));

  // Number 4 gets the mnemonic "&4" but 10 is plain. An empty path gives an empty text. A long
  // folder is cut in the middle with an ellipsis.
  const struct { int number; QString path; QString text; } cases[] = {
      {4, QStringLiteral("/a/b.dat"), QStringLiteral("&4 b.dat  (/a)")},
      {10, QStringLiteral("/a/b.dat"), QStringLiteral("10 b.dat  (/a)")},
      {1, QString(), QString()},
      // A long folder keeps its start and its end.
      {2, QStringLiteral("/srv/anlagen/werk-nord/halle-3/kaelteanlage/messstellen/2024/q1/tank7.dat"),
       QStringLiteral("&2 tank7.dat  (/srv/anlagen/werk-no … le-3/kaelteanlage/messstellen/2024/q1)")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TCoreForm::RecentFileMenuText(c.number, c.path).toStdString(), c.text.toStdString());
}

// Tab moves from the list to Start, to the automatic button, to Close, and then wraps back to the
// list.
TEST_F(CoreFormTest, TabGoesFromTheListToTheButtonsLeftToRight)
{
  Shell shell;
  TCoreForm& core = *shell.core;
  shell.state.ComConfirmed = true;
  core.ButtonAutoStart->setVisible(true);
  Select(core, 0);
  core.activateWindow();
  ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &core; }, 2000));
  core.ListView1->setFocus();
  QStringList order{QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 4; ++i) {
    Key(&core, Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order, (QStringList{"ListView1", "ButtonStart", "ButtonAutoStart", "ButtonClose", "ListView1"}));
}
