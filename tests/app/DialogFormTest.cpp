// The question dialog: its three answers, Esc and the close box, and its use as the program's
// question dialog.
#include "DialogForm.h"
#include "DialogTestSupport.h"
#include "Pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

using namespace parmix;
using parmix::testing::DialogTest;

namespace {

// Asks with the dialog and, once it is shown, does what the user does.
int AskAndThen(TDialogForm& form, const std::function<void()>& userAction)
{
  // Ask blocks until the dialog is answered, so the user's action is queued on a zero timer and
  // runs from the event loop while the dialog is up. The visibility check skips the action if the
  // dialog is not shown when the timer fires.
  QTimer::singleShot(0, &form, [&form, userAction] {
    if (form.isVisible())
      userAction();
  });
  return form.Ask(QStringLiteral("Möchten Sie Ihre Daten speichern?"), QStringLiteral("Ja"),
                  QStringLiteral("Nein"), QStringLiteral("Abbrechen"), QStringLiteral("IDB_SAVE_BIG"));
}

// The press goes straight to the widget through sendEvent and is handled before the call returns.
// No key release is sent.
void PressKey(QWidget& widget, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &press);
}

} // namespace

using DialogFormTest = DialogTest;

// Esc, the close box and Abbrechen all give 2. Enter gives 6, because Yes is the default button.
TEST_F(DialogFormTest, EachWayOfAnsweringGivesItsResult)
{
  TDialogForm form;
  struct Case {
    const char* what;
    std::function<void()> action;
    int result;
  };
  const std::vector<Case> cases{
      {"Ja", [&] { form.ButtonYes->click(); }, 6},
      {"Nein", [&] { form.ButtonNo->click(); }, 7},
      {"Abbrechen", [&] { form.ButtonCancel->click(); }, 2},
      {"Esc", [&] { PressKey(form, Qt::Key_Escape); }, 2},
      {"close box", [&] { form.close(); }, 2},
      {"Enter (the default button)", [&] { PressKey(form, Qt::Key_Return); }, 6},
  };
  // One form answers every case in turn, so Ask must work again after each answer and leave the
  // form hidden each time.
  for (const Case& c : cases) {
    EXPECT_EQ(AskAndThen(form, c.action), c.result) << c.what;
    EXPECT_FALSE(form.isVisible()) << c.what;
  }
  // The raw numbers in the table are exactly the named answer constants.
  EXPECT_EQ(kAnswerYes, 6);
  EXPECT_EQ(kAnswerNo, 7);
  EXPECT_EQ(kAnswerCancel, 2);
}

TEST_F(DialogFormTest, AskFillsCaptionTextButtonsAndPicture)
{
  TDialogForm form;
  // Hiding No before asking shows that Ask makes all three buttons visible again.
  form.ButtonNo->hide(); // a caller before may have hidden a button
  bool checked = false;
  const int answer = AskAndThen(form, [&] {
    EXPECT_EQ(form.windowTitle(), "Parmix");
    EXPECT_EQ(form.Label1->text(), "Möchten Sie Ihre Daten speichern?");
    EXPECT_EQ(form.ButtonYes->text(), "Ja");
    EXPECT_EQ(form.ButtonNo->text(), "Nein");
    EXPECT_EQ(form.ButtonCancel->text(), "Abbrechen");
    EXPECT_TRUE(form.ButtonYes->isVisible());
    EXPECT_TRUE(form.ButtonNo->isVisible());
    EXPECT_TRUE(form.ButtonCancel->isVisible());
    EXPECT_TRUE(form.ButtonYes->isDefault());
    EXPECT_EQ(form.width(), TDialogForm::kAskWidth);
    ASSERT_NE(form.Image1->pixmap().isNull(), true);
    EXPECT_EQ(form.Image1->pixmap().toImage(), Picture("IDB_SAVE_BIG").toImage());
    parmix::testing::Grab(form, "DialogForm");
    checked = true;
    form.ButtonNo->click();
  });
  // This proves the checks above actually ran while the dialog was shown. Had the action been
  // skipped, its expectations would have passed without checking anything.
  EXPECT_TRUE(checked);
  EXPECT_EQ(answer, kAnswerNo);
}

TEST_F(DialogFormTest, InstalledAsTheQuestionDialogItAsksInTheCurrentLanguage)
{
  // DialogTest's SetUp installs the RecordingAnswerer. Clearing it lets AskQuestion reach the form
  // installed below.
  SetPromptAnswerer(nullptr); // the real dialog this time
  TDialogForm form;
  InstallDialogForm(&form);
  for (const auto& [language, yes, no, cancel] :
       {std::tuple{"de", "Ja", "Nein", "Abbrechen"}, std::tuple{"en", "Yes", "No", "Cancel"}}) {
    // The button captions change with the language. The question text is shown exactly as passed.
    AppLocalizer().SetLanguage(language);
    QStringList seen;
    QTimer::singleShot(0, &form, [&] {
      seen << form.ButtonYes->text() << form.ButtonNo->text() << form.ButtonCancel->text() << form.Label1->text();
      form.ButtonYes->click();
    });
    EXPECT_EQ(AskQuestion(nullptr, QStringLiteral("Simulation noch aktiv"), QStringLiteral("IDB_INFO_BIG")), kAnswerYes);
    EXPECT_EQ(seen, (QStringList{yes, no, cancel, "Simulation noch aktiv"})) << language;
  }
  // Empties the question dialog hook before form, installed above, goes out of scope.
  SetQuestionDialog({});
}
