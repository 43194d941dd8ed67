// The About window: its texts in each language, the version line and the start option.
#include "AboutForm.h"
#include "DialogTestSupport.h"
#include "Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace parmix;
using parmix::testing::DialogTest;

using AboutFormTest = DialogTest;

// With the fixture's language the texts are German. With no company texts set, the notice is the
// notice line and one empty line. The window must be at least its design size. Grab saves a
// picture of the form under the given name.
TEST_F(AboutFormTest, ShowsNameVersionAndPurposeInGerman)
{
  TAboutForm form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Parmix - Korvath Instruments");
  EXPECT_EQ(form.LabelTitle->text(), "Parmix");
  EXPECT_EQ(form.LabelTitle->font().pointSize(), 21);
  EXPECT_TRUE(form.LabelTitle->font().bold());
  EXPECT_EQ(form.LabelDescription->text(), "Programmier- und Diagnoseprogramm");
  EXPECT_EQ(form.LabelVersion->text(), "Version 3.4.0");
  EXPECT_EQ(form.Label1->text(), "Mit Parmix können Sie:");
  EXPECT_TRUE(form.Label1->font().bold());
  EXPECT_EQ(form.Memo2->text().split('\n'),
            (QStringList{"1) Offline die benötigte Schalterstellung ermitteln", "2) Online den Messumformer einstellen",
                         "3) Ihre Messstelle dokumentieren",
                         "4) Online-Diagnose und -Simulation der Messstelle ausführen"}));
  const QStringList notice = form.Memo1->text().split('\n');
  ASSERT_EQ(notice.size(), 2); // the notice line, then an empty line (no company texts)
  EXPECT_TRUE(notice[0].contains("Korvath Instruments"));
  EXPECT_TRUE(notice[1].isEmpty());
  EXPECT_EQ(form.Label2->font().pointSize(), 9);
  EXPECT_EQ(form.CheckBoxStartinfo->text(), "Diese Info beim Start zeigen");
  EXPECT_EQ(form.Button1->text(), "Info schließen");
  // The picture is compared as QImage, so it must equal the stored IDB_ABOUT picture pixel for
  // pixel.
  EXPECT_EQ(form.Image1->pixmap().toImage(), Picture("IDB_ABOUT").toImage());
  EXPECT_FALSE(form.ImageLogo->pixmap().isNull());
  EXPECT_GE(form.width(), TAboutForm::kDesignWidth);
  EXPECT_GE(form.height(), TAboutForm::kDesignHeight);
  parmix::testing::Grab(form, "AboutForm-de");
}

// The language changes after the form is built, and the texts follow once the form is shown again.
// Hiding and showing between English and French shows that each show re-translates. The version
// line reads the same in every language.
TEST_F(AboutFormTest, TranslatesItselfWhenShown)
{
  TAboutForm form;
  AppLocalizer().SetLanguage("en");
  form.show();
  EXPECT_EQ(form.LabelDescription->text(), "Programming and Diagnostics Program");
  EXPECT_EQ(form.LabelVersion->text(), "Version 3.4.0");
  EXPECT_EQ(form.Label1->text(), "With Parmix you can:");
  EXPECT_EQ(form.Button1->text(), "Close info");
  parmix::testing::Grab(form, "AboutForm-en");
  form.hide();
  AppLocalizer().SetLanguage("fr");
  form.show();
  EXPECT_EQ(form.LabelDescription->text(), "Programmation et programme de diagnostic");
  EXPECT_EQ(form.LabelVersion->text(), "Version 3.4.0");
  EXPECT_EQ(form.Label1->text(), "Avec Parmix vous pouvez :");
  parmix::testing::Grab(form, "AboutForm-fr");
}

// With company texts the notice has four lines. The third and fourth hold the two texts in the
// order they were passed.
TEST_F(AboutFormTest, CompanyTextsFollowTheNoticeWhenSet)
{
  TAboutForm form;
  form.setCompanyTexts("Muster GmbH", "info@example.com");
  form.show();
  const QStringList notice = form.Memo1->text().split('\n');
  ASSERT_EQ(notice.size(), 4);
  EXPECT_EQ(notice[2], "Muster GmbH");
  EXPECT_EQ(notice[3], "info@example.com");
}

// setStartInfo changes the box without emitting startInfoChanged. Only the user's clicks emit it,
// once per click, each time with the new state.
TEST_F(AboutFormTest, TheStartOptionIsSetByTheCallerAndReportsTheUsersChanges)
{
  TAboutForm form;
  QList<bool> changes;
  QObject::connect(&form, &TAboutForm::startInfoChanged, [&](bool on) { changes << on; });
  form.setStartInfo(false);
  EXPECT_FALSE(form.startInfo());
  EXPECT_FALSE(form.CheckBoxStartinfo->isChecked());
  EXPECT_EQ(changes.count(), 0); // setting it is not a change by the user
  form.show();
  form.CheckBoxStartinfo->click();
  EXPECT_TRUE(form.startInfo());
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0], true);
  form.CheckBoxStartinfo->click();
  ASSERT_EQ(changes.count(), 2);
  EXPECT_EQ(changes[1], false);
  // Setting the option from code after the clicks still emits nothing, so the count stays at 2.
  form.setStartInfo(true);
  EXPECT_EQ(changes.count(), 2);
}

// Button1 hides the window, and nothing else is needed to close it.
TEST_F(AboutFormTest, CloseInfoClosesTheWindow)
{
  TAboutForm form;
  form.show();
  form.Button1->click();
  EXPECT_FALSE(form.isVisible());
}
