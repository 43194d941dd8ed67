// Help keywords resolved to the pages shipped with the program, in each language; what a missing
// page does; F1.
#include "DialogTestSupport.h"
#include "HelpSystem.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

using namespace parmix;
using parmix::testing::DialogTest;

namespace {

// Each test starts from the default help root and language. The fixture collects the URLs that
// would open instead of starting a browser. Setting openerAnswer to false makes the opener report
// that nothing started.
class HelpSystemTest : public DialogTest {
protected:
  void SetUp() override
  {
    DialogTest::SetUp();
    // Empty values drop any override, so the defaults apply. With the language empty, it follows
    // the catalogs' language, as a later test checks.
    SetHelpRoot({});
    SetHelpLanguage({});
    SetHelpOpener([this](const QUrl& url) {
      opened << url;
      return openerAnswer;
    });
  }
  void TearDown() override
  {
    // The opener lambda captures this fixture, so it is removed before the fixture goes away.
    SetHelpOpener({});
    SetHelpRoot({});
    SetHelpLanguage({});
    DialogTest::TearDown();
  }

  QList<QUrl> opened;
  bool openerAnswer = true;
};

// The keywords the program's windows carry.
const QStringList kKeywords{
    "HTML/",
    "HTML/common/select-device.html",
    "HTML/common/communication.html",
    "HTML/common/transfer.html",
    "HTML/common/diagnostic.html",
    "HTML/kv73000/diagnostic.html",
    "HTML/kv73200/diagnostic.html",
    "HTML/kv73800/diagnostic.html",
    "HTML/common/faultdiag.html",
    "HTML/common/commissioning.html",
};

} // namespace

TEST_F(HelpSystemTest, EveryKeywordOpensAnExistingPageInEachLanguage)
{
  // For every language and keyword, the path must exist and lie under /<language>/. ShowHelp must
  // then open exactly that file, once, as a local URL.
  for (const QString language : {"de", "en", "fr"}) {
    SetHelpLanguage(language);
    for (const QString& keyword : kKeywords) {
      const QString path = HelpPagePath(keyword);
      SCOPED_TRACE((language + " " + keyword + " -> " + path).toStdString());
      EXPECT_TRUE(QFileInfo(path).isFile());
      EXPECT_TRUE(path.contains("/" + language + "/"));
      opened.clear();
      EXPECT_TRUE(ShowHelp(nullptr, keyword));
      ASSERT_EQ(opened.size(), 1);
      EXPECT_EQ(opened[0], QUrl::fromLocalFile(path));
    }
  }
  // No message box appears for any of them.
  EXPECT_TRUE(answers.Messages.isEmpty()) << answers.Messages.join("; ").toStdString();
}

// The leading "HTML/" is replaced by root/language. A trailing slash gives index.html, so
// "HTML/kv73000/" maps to /opt/parmix/help/fr/kv73000/index.html. A keyword without the prefix
// maps to an empty path.
TEST_F(HelpSystemTest, KeywordsNamePagesBelowTheLanguageFolder)
{
  SetHelpRoot("/opt/parmix/help");
  SetHelpLanguage("fr");
  EXPECT_EQ(HelpPagePath("HTML/common/select-device.html"), "/opt/parmix/help/fr/common/select-device.html");
  EXPECT_EQ(HelpPagePath("HTML/"), "/opt/parmix/help/fr/index.html");
  EXPECT_EQ(HelpPagePath("HTML/kv73000/"), "/opt/parmix/help/fr/kv73000/index.html");
  EXPECT_EQ(HelpPagePath("common/select-device.html"), QString());
}

// SetUp left the help language empty, so it tracks the localizer until SetHelpLanguage sets one
// explicitly.
TEST_F(HelpSystemTest, TheLanguageFollowsTheCatalogsUntilSet)
{
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(HelpLanguage(), "en");
  SetHelpLanguage("fr");
  EXPECT_EQ(HelpLanguage(), "fr");
}

TEST_F(HelpSystemTest, TheRootIsTheCopyBesideTheProgramOrTheSourceTree)
{
  const QString root = HelpRoot();
  // The root is either the source folder or a folder ending in /help, and it holds the German
  // start page.
  EXPECT_TRUE(root == QStringLiteral(PARMIX_HELP_SOURCE_DIR) || root.endsWith("/help")) << root.toStdString();
  EXPECT_TRUE(QFileInfo(root + "/de/index.html").isFile());
  // the build puts the pages next to the program
  for (const QString language : {"de", "en", "fr"})
    EXPECT_TRUE(QFileInfo(QStringLiteral(PARMIX_HELP_COPY_DIR) + "/" + language + "/common/select-device.html").isFile())
        << language.toStdString();
  EXPECT_TRUE(QFileInfo(QStringLiteral(PARMIX_HELP_COPY_DIR) + "/help.css").isFile());
}

// Each failure adds exactly one message, counted across the whole test, and opens nothing. The
// message uses the interface language, not the help language.
TEST_F(HelpSystemTest, AMissingPageIsReportedAndNothingOpens)
{
  SetHelpLanguage("de");
  EXPECT_FALSE(ShowHelp(nullptr, "HTML/common/no-such-page.html"));
  EXPECT_TRUE(opened.isEmpty());
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages[0].startsWith("Die Hilfeseite ")) << answers.Messages[0].toStdString();
  EXPECT_TRUE(answers.Messages[0].endsWith("no-such-page.html wurde nicht gefunden.")) << answers.Messages[0].toStdString();

  AppLocalizer().SetLanguage("en");
  SetHelpLanguage("xx"); // a language without pages
  EXPECT_FALSE(ShowHelp(nullptr, "HTML/common/select-device.html"));
  ASSERT_EQ(answers.Messages.size(), 2);
  EXPECT_TRUE(answers.Messages[1].startsWith("The help page ")) << answers.Messages[1].toStdString();
  // The missing path includes the language folder, so the message names "xx".
  EXPECT_TRUE(answers.Messages[1].contains("xx")) << answers.Messages[1].toStdString();

  EXPECT_FALSE(ShowHelp(nullptr, "select-device")); // not a help keyword
  ASSERT_EQ(answers.Messages.size(), 3);
  // A keyword that is not a help keyword is named as given, with no path built.
  EXPECT_EQ(answers.Messages[2], "The help page select-device was not found.");
}

// When the opener returns false, ShowHelp also returns false and reports the page.
TEST_F(HelpSystemTest, ABrowserThatDoesNotStartIsReported)
{
  openerAnswer = false;
  SetHelpLanguage("de");
  EXPECT_FALSE(ShowHelp(nullptr, "HTML/common/transfer.html"));
  ASSERT_EQ(answers.Messages.size(), 1);
  EXPECT_TRUE(answers.Messages[0].endsWith("transfer.html konnte nicht angezeigt werden.")) << answers.Messages[0].toStdString();
}

// Both the window and the line edit get keywords, yet only the window carries a shortcut.
// findChildren searches the whole tree, so the line edit has none.
TEST_F(HelpSystemTest, F1ShowsThePageOfTheFocusedWidgetOrItsWindow)
{
  SetHelpLanguage("en");
  QWidget window;
  auto* list = new QLineEdit(&window);
  auto* other = new QLineEdit(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(list);
  layout->addWidget(other);
  SetHelpKeyword(&window, "HTML/common/select-device.html");
  SetHelpKeyword(list, "HTML/common/transfer.html");
  EXPECT_EQ(HelpKeyword(list), "HTML/common/transfer.html");
  window.show();
  window.activateWindow();
  const auto shortcuts = window.findChildren<QShortcut*>();
  ASSERT_EQ(shortcuts.size(), 1); // one per window
  EXPECT_EQ(shortcuts[0]->key(), QKeySequence(QKeySequence::HelpContents));

  list->setFocus();
  // Focus changes arrive through events, so the test pumps until the focus is set.
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return list->hasFocus(); }));
  // Emitting activated runs the F1 handler without a real key press. The focused list uses its own
  // keyword.
  emit shortcuts[0]->activated();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.last().path().endsWith("/en/common/transfer.html"));
  other->setFocus();
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return other->hasFocus(); }));
  opened.clear();
  // The other line edit has no keyword of its own, so the window's keyword applies.
  emit shortcuts[0]->activated();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.last().path().endsWith("/en/common/select-device.html"));
}
