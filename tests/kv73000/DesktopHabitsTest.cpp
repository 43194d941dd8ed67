// What desktop users expect of both configuration windows: Tab follows the layout (left column,
// right column, then the four buttons), and the Settings menu checks the language and unit in use.
#include "DeviceWindowFixture.h"
#include "UserInput.h"

#include "TKV73000Form.h"
#include "TPtTcForm.h"

#include <QAction>
#include <QLineEdit>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace parmix;

namespace {

class DesktopHabitsTest : public ::testing::TestWithParam<DeviceKind>, public test::DeviceWindowFixture {
protected:
  ConfigurationWindow& Open()
  {
    if (GetParam() == DeviceKind::Universal)
      window = Create<TKV73000Form>();
    else
      window = Create<TPtTcForm>(*PtTcKindOf(GetParam()));
    window->show();
    window->activateWindow();
    QApplication::processEvents();
    return *window;
  }

  std::unique_ptr<ConfigurationWindow> window;
};

// The letter after the '&' of a caption, lower case; empty without one.
QString Mnemonic(const QString& caption)
{
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  return at >= 0 && at + 1 < caption.size() ? caption.mid(at + 1, 1).toLower() : QString();
}

std::string KindName(const ::testing::TestParamInfo<DeviceKind>& info)
{
  return info.param == DeviceKind::Universal ? "Universal" : info.param == DeviceKind::Pt ? "Pt" : "Thermocouple";
}

TEST_P(DesktopHabitsTest, TabRunsThroughBothColumnsBeforeTheButtons)
{
  ConfigurationWindow& w = Open();
  QWidget* sensor = GetParam() == DeviceKind::Universal ? static_cast<QWidget*>(static_cast<TKV73000Form&>(w).SensorComboBox)
                                                       : static_cast<TPtTcForm&>(w).SensorComboBox;
  sensor->setFocus();
  QApplication::processEvents();
  const QList<QWidget*> buttons{w.LoadButton, w.SaveButton, w.GetButton, w.PutButton};
  bool rightColumnSeen = false;
  for (int step = 0; step < 40 && !buttons.contains(QApplication::focusWidget()); ++step) {
    test::Key(&w, Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // the right column starts right of the divider at x 430
    rightColumnSeen = rightColumnSeen || focus->mapTo(&w, QPoint(0, 0)).x() > 430;
  }
  EXPECT_TRUE(buttons.contains(QApplication::focusWidget()));
  EXPECT_TRUE(rightColumnSeen) << "the buttons came before the right-hand column";
}

TEST_P(DesktopHabitsTest, TheLanguageAndTheUnitInUseAreChecked)
{
  ConfigurationWindow& w = Open();
  EXPECT_TRUE(w.MenuItem11->isChecked()); // Deutsch
  EXPECT_FALSE(w.MenuItem12->isChecked());
  EXPECT_TRUE(w.MenuItem18->isChecked()); // °C
  w.MenuItem22->trigger();                // Français
  EXPECT_TRUE(w.MenuItem22->isChecked());
  EXPECT_FALSE(w.MenuItem11->isChecked());
  w.MenuItem19->trigger(); // °F
  EXPECT_TRUE(w.MenuItem19->isChecked());
  EXPECT_FALSE(w.MenuItem18->isChecked());
  w.MenuItem19->trigger(); // a second click keeps °F checked
  EXPECT_TRUE(w.MenuItem19->isChecked());
  w.MenuItem11->trigger();
  w.MenuItem18->trigger();
}

// Alt and a letter reach every menu, entry and big button, in every language, and no letter
// is taken twice in one menu or among the menu titles and buttons of the window.
TEST_P(DesktopHabitsTest, EveryMenuEntryAndButtonHasItsOwnMnemonic)
{
  ConfigurationWindow& w = Open();
  for (const char* language : {"de", "en", "fr"}) {
    w.MenuItem11Click(language == std::string("de") ? 0 : language == std::string("en") ? 1 : 2);
    QStringList windowLetters;
    for (QAction* title : w.MainMenu1->actions()) {
      if (!title->isVisible())
        continue;
      windowLetters << Mnemonic(title->text());
      QStringList menuLetters;
      for (QAction* entry : title->menu()->actions()) {
        if (entry->isSeparator() || !entry->isVisible())
          continue;
        const QString letter = Mnemonic(entry->text());
        EXPECT_FALSE(letter.isEmpty()) << language << ": " << entry->text().toStdString();
        EXPECT_FALSE(menuLetters.contains(letter)) << language << ": " << entry->text().toStdString();
        menuLetters << letter;
      }
    }
    for (QPushButton* button : {w.LoadButton, w.SaveButton, w.GetButton, w.PutButton})
      windowLetters << Mnemonic(button->text());
    for (const QString& letter : windowLetters) {
      EXPECT_FALSE(letter.isEmpty()) << language << ": " << windowLetters.join(' ').toStdString();
      EXPECT_EQ(windowLetters.count(letter), 1) << language << ": " << windowLetters.join(' ').toStdString();
    }
  }
  w.MenuItem11Click(0);
}

// Ctrl+Q in a device window closes it as its close box does (with the save question) and then asks
// the program to end; "Abbrechen" to the question keeps both.
TEST_P(DesktopHabitsTest, CtrlQClosesTheWindowAndEndsTheProgram)
{
  ConfigurationWindow& w = Open();
  w.EditMessStelle->setFocus();
  test::TypeInto(w.EditMessStelle, QStringLiteral("TT 7"));
  answers.QuestionAnswers << kAnswerCancel;
  test::Key(&w, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(answers.Questions.size(), 1);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(host.QuitsAsked, 0);

  answers.QuestionAnswers << kAnswerNo << kAnswerNo; // no save, no transfer
  test::Key(&w, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(host.QuitsAsked, 1);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DesktopHabitsTest,
                         ::testing::Values(DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple), KindName);

} // namespace
