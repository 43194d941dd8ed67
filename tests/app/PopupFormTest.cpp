// The transfer window: success, refused start, the failure texts by LoadStatus and the bar as the
// transfer's time limit. The tests play the transfer the window follows (FollowTransfer) and step
// the timer by calling Timer1Timer.
#include "DeviceParams.h"
#include "DialogTestSupport.h"
#include "PopupForm.h"
#include "TextFormat.h"
#include "i18n/Strings.h"

#include <QScrollBar>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace parmix;
using parmix::testing::DialogTest;
using State = parmix::DeviceTransfer::State;

namespace {

// Each test gets a new TPopupForm, so state such as the interval or LoadStatus does not carry over
// between tests.
class PopupFormTest : public DialogTest {
protected:
  // What a device transfer does when it starts.
  void StartTransfer(const QString& line, State state = State::Running)
  {
    // The memo is cleared first, so after a start it holds exactly the one line that MemoLines
    // checks against.
    popup.Memo1->clear();
    popup.Memo1->appendPlainText(line);
    popup.FollowTransfer(state);
    popup.show();
  }
  void Tick(int times = 1)
  {
    // Calls the timer slot directly, so the bar moves by exact steps without waiting for real
    // time.
    for (int i = 0; i < times; ++i)
      popup.Timer1Timer();
  }
  // Splits on line feeds, so each line the window appends becomes its own entry.
  QStringList MemoLines() const { return popup.Memo1->toPlainText().split(QLatin1Char('\n')); }

  TPopupForm popup;
};

} // namespace

TEST_F(PopupFormTest, IsCreatedHiddenWithoutATransferAndWithoutStartButton)
{
  EXPECT_FALSE(popup.isVisible());
  EXPECT_EQ(popup.Transfer(), State::Idle);
  EXPECT_TRUE(popup.Button2->isHidden());
  EXPECT_EQ(popup.windowTitle(), "Parmix");
  EXPECT_TRUE(popup.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(popup.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(popup.size(), QSize(320, 166));
}

TEST_F(PopupFormTest, ShowingPreparesPictureBarButtonAndTimer)
{
  StartTransfer("Geraetedaten lesen ...");
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
  // The bar runs from 0 to 10 and measures the transfer's time limit, not its progress.
  EXPECT_EQ(popup.ProgressBar1->maximum(), 10);
  EXPECT_EQ(popup.ProgressBar1->value(), 0);
  EXPECT_EQ(popup.ProgressBar1->palette().color(QPalette::Highlight), QColor(0, 95, 161));
  EXPECT_EQ(popup.Button1->text(), "Abbrechen");
  EXPECT_TRUE(popup.Button2->isHidden());
  EXPECT_TRUE(popup.Timer1.isActive());
  EXPECT_EQ(popup.Timer1.interval(), 500);
  EXPECT_EQ(popup.Memo1->palette().color(QPalette::Base), popup.palette().color(QPalette::Window));
  parmix::testing::Grab(popup, "PopupForm-running");
}

TEST_F(PopupFormTest, SuccessShowsTheOkPictureForOneSecondAndCloses)
{
  StartTransfer("Geraetedaten lesen ...");
  // Running adds one step per tick, giving 3. After Succeeded each tick adds two steps: 3 + 6 = 9.
  // The next tick reaches the maximum of 10.
  Tick(3); // busy: one step per tick
  EXPECT_EQ(popup.ProgressBar1->value(), 3);
  popup.FollowTransfer(State::Succeeded); // the last answer has arrived: two steps per tick
  Tick(3);
  EXPECT_EQ(popup.ProgressBar1->value(), 9);
  Tick();
  EXPECT_EQ(popup.ProgressBar1->value(), 10);
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
  // Only a tick taken with the bar already at 10 switches to the OK picture and the one-second
  // close interval.
  Tick(); // at the end: success
  EXPECT_EQ(popup.ImageName(), "IDB_OKUSB");
  EXPECT_EQ(popup.Button1->text(), "Schließen");
  EXPECT_EQ(popup.Timer1.interval(), 1000);
  EXPECT_TRUE(popup.Timer1.isActive());
  EXPECT_TRUE(popup.isVisible());
  parmix::testing::Grab(popup, "PopupForm-success");
  Tick(); // one second later
  EXPECT_FALSE(popup.isVisible());
  EXPECT_FALSE(popup.Timer1.isActive());
}

TEST_F(PopupFormTest, SuccessClosesByItselfOnTheRealTimer)
{
  StartTransfer("Geraetedaten lesen ...");
  popup.FollowTransfer(State::Succeeded);
  // Shortens the real timer so the test does not wait out the 500 ms steps.
  popup.Timer1.setInterval(5); // as a device window may change the pace
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return popup.ImageName() == "IDB_OKUSB"; }));
  // Set again because reaching success changed the interval to 1000 ms.
  popup.Timer1.setInterval(5);
  EXPECT_TRUE(parmix::testing::PumpUntil([&] { return !popup.isVisible(); }));
}

TEST_F(PopupFormTest, WaitingForStartThenStarted)
{
  int started = 0;
  QObject::connect(&popup, &TPopupForm::started, [&] { ++started; });
  StartTransfer("Programmierung in das Geraet uebertragen ...", State::WaitingForStart);
  EXPECT_TRUE(popup.Button2->isVisible());
  EXPECT_EQ(popup.Button2->text(), "starten");
  EXPECT_TRUE(popup.Button2->isDefault());
  // While the window waits for the start button, the timer stays off, so the time limit does not
  // run.
  EXPECT_FALSE(popup.Timer1.isActive());
  parmix::testing::Grab(popup, "PopupForm-start");
  popup.Button2->click();
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(popup.Button2->isHidden());
  EXPECT_TRUE(popup.Timer1.isActive());
}

TEST_F(PopupFormTest, RefusedStartClosesAfter100MsWithoutTheOkPicture)
{
  int refused = 0;
  QObject::connect(&popup, &TPopupForm::refused, [&] { ++refused; });
  StartTransfer("Programmierung in das Geraet uebertragen ...", State::WaitingForStart);
  // Refusing emits refused, fills the bar and switches the timer to 100 ms, but keeps the plain
  // USB picture.
  popup.Button1->click(); // "Abbrechen" instead of "starten"
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(popup.ProgressBar1->value(), 10);
  EXPECT_TRUE(popup.Button2->isHidden());
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
  EXPECT_EQ(popup.Button1->text(), "Schließen");
  EXPECT_EQ(popup.Timer1.interval(), 100);
  EXPECT_TRUE(popup.isVisible());
  QElapsedTimer clock;
  clock.start();
  // Allows up to 2000 ms. The lower bound of 90 ms tolerates imprecision in the 100 ms timer.
  ASSERT_TRUE(parmix::testing::PumpUntil([&] { return !popup.isVisible(); }, 2000));
  EXPECT_GE(clock.elapsed(), 90);
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
}

TEST_F(PopupFormTest, CancelDuringATransferIsNeverASuccess)
{
  // The transfer stops after its request in flight and then reports the cancel as its failure.
  QObject::connect(&popup, &TPopupForm::cancelRequested, [&] { popup.FollowTransfer(State::Cancelling); });
  StartTransfer("Geraetedaten lesen ...");
  Tick(2);
  popup.Button1->click();
  // The button stays disabled until the transfer reports its end through FollowTransfer.
  EXPECT_FALSE(popup.Button1->isEnabled()); // waits for the transfer's end
  // Ticks taken while cancelling must never lead to the OK picture.
  Tick(2);
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
  popup.SetFailureTexts(QTr(rs::link::rsabgebrochen), QString());
  // From 8, the bar takes two ticks to reach 10; the third tick shows the failure.
  popup.ProgressBar1->setValue(8);
  popup.FollowTransfer(State::Failed);
  EXPECT_TRUE(popup.Button1->isEnabled());
  Tick(3);
  EXPECT_EQ(popup.ImageName(), "IDB_NOUSB");
  EXPECT_TRUE(popup.Memo1->toPlainText().contains(QTr(rs::link::rsabgebrochen)));
  EXPECT_TRUE(popup.Button1Closes());
  // Unlike success, a failure does not close by itself.
  EXPECT_TRUE(popup.isVisible()); // waits for "Schliessen"
  popup.Button1->click();
  EXPECT_FALSE(popup.isVisible());
}

// Every text the window shows fits in every language: the window grows, the text never scrolls.
TEST_F(PopupFormTest, EveryTextFitsInEveryLanguage)
{
  for (const char* language : {"de", "en", "fr"}) {
    AppLocalizer().SetLanguage(language);
    const QStringList texts{TPopupForm::FailureText(0), TPopupForm::FailureText(1), TPopupForm::FailureText(2),
                            QTr(rs::link::rsabgebrochen) + QLatin1Char('\n') + QTr(rs::link::rsteilweisegeschrieben)};
    for (const QString& text : texts) {
      StartTransfer(QTr(rs::kv73000::rseinstellungenindasge));
      popup.Memo1->appendPlainText(text);
      // Lets the pending layout and scroll-bar updates run before the geometry is checked.
      QCoreApplication::processEvents();
      // A scroll-bar maximum of 0 means the text fits without scrolling. The next two checks keep
      // the bar below the memo and the button inside the window.
      EXPECT_EQ(popup.Memo1->verticalScrollBar()->maximum(), 0) << language << ": " << text.toStdString();
      EXPECT_GE(popup.ProgressBar1->y(), popup.Memo1->geometry().bottom()) << language;
      EXPECT_LE(popup.Button1->geometry().bottom(), popup.height()) << language;
      parmix::testing::Grab(popup, QStringLiteral("PopupForm-") + QLatin1String(language));
      popup.hide();
    }
  }
  // The localizer is global, so German is restored for the tests that follow, which expect German
  // texts.
  AppLocalizer().SetLanguage("de");
}

TEST_F(PopupFormTest, EscapeActsAsButton1)
{
  int refused = 0;
  QObject::connect(&popup, &TPopupForm::refused, [&] { ++refused; });
  StartTransfer("Programmierung in das Geraet uebertragen ...", State::WaitingForStart);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Escape behaves like a click on Button1: while the window waits for the start, it refuses.
  QCoreApplication::sendEvent(&popup, &escape);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(popup.isVisible()); // it closes on the next tick
  Tick();
  EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupFormTest, FailureShowsTheTextOfLoadStatusAndWaitsForClose)
{
  struct Case {
    const char* language;
    int loadStatus;
    QStringList lines; // the lines added below "Geraetedaten lesen ..."
  };
  // Status 0 and status 7 both give the unknown-device text, which spans two lines.
  const std::vector<Case> cases{
      {"de", 1, {"Kommunikationsfehler!"}},
      {"de", 2, {"Kundenspezifische Sondergeräte werden leider von Parmix nicht unterstützt"}},
      {"de", 0, {"unbekanntes Geraet!", "Bitte pruefen Sie auf Programm-Updates."}},
      {"de", 7, {"unbekanntes Geraet!", "Bitte pruefen Sie auf Programm-Updates."}},
      {"en", 1, {"Communication error!"}},
      {"en", 2, {"Custom made devices are unfortunately not supported by Parmix."}},
      {"en", 0, {"Unknown device!", "Please check for program updates."}},
      {"fr", 0, {"Appareil inconnu!", "Veuillez vérifier les mises à jour du programme."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " LoadStatus " + std::to_string(c.loadStatus));
    AppLocalizer().SetLanguage(c.language);
    StartTransfer("Geraetedaten lesen ...");
    Tick();
    // the device window found the failure: LoadStatus, and the bar two steps before its end
    popup.SetLoadStatus(c.loadStatus);
    // The failure is registered two steps before the end, so two more ticks fill the bar and the
    // third shows the failure.
    popup.ProgressBar1->setValue(8);
    Tick(2);
    EXPECT_EQ(popup.ImageName(), "IDB_USB");
    Tick();
    EXPECT_EQ(popup.ImageName(), "IDB_NOUSB");
    // After a failure the timer is stopped, which leaves closing to Button1.
    EXPECT_FALSE(popup.Timer1.isActive());
    EXPECT_EQ(MemoLines(), QStringList{"Geraetedaten lesen ..."} + c.lines);
    EXPECT_EQ(popup.Button1->text(), AppLocalizer().Language() == "de" ? "Schließen"
                                     : AppLocalizer().Language() == "en" ? "Close"
                                                                          : "Fermer");
    EXPECT_TRUE(popup.isVisible());
    if (c.loadStatus == 0 && std::string(c.language) == "de")
      parmix::testing::Grab(popup, "PopupForm-failure");
    popup.Button1->click(); // "Schliessen"
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(popup.ImageName(), "IDB_NOUSB");
  }
}

TEST_F(PopupFormTest, TheFailureTextsKeepCarriageReturnAndLineFeed)
{
  // The two-line failure texts keep their "\r\n" separator inside the string.
  EXPECT_EQ(TPopupForm::FailureText(0), "unbekanntes Geraet!\r\nBitte pruefen Sie auf Programm-Updates.");
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(TPopupForm::FailureText(5), "Unknown device!\r\nPlease check for program updates.");
  EXPECT_EQ(TPopupForm::FailureText(2), "Custom made devices are unfortunately not supported by Parmix.");
  EXPECT_EQ(TPopupForm::FailureText(1), "Communication error!");
}

TEST_F(PopupFormTest, ABarRunningOutBeforeSuccessIsAFailureWithTheTransfersLoadStatus)
{
  StartTransfer("Geraetedaten lesen ...");
  // Ten running ticks fill the bar. The eleventh tick, with no success reported, becomes a
  // failure, shown here with the status-1 text.
  Tick(10);
  EXPECT_EQ(popup.ProgressBar1->value(), 10);
  EXPECT_EQ(popup.ImageName(), "IDB_USB");
  Tick();
  EXPECT_EQ(popup.ImageName(), "IDB_NOUSB");
  EXPECT_EQ(MemoLines().last(), "Kommunikationsfehler!");

  popup.Button1->click(); // "Schliessen"
  // Set after closing but before the next start; since the status is read only when the failure is
  // shown, status 2 applies to the second run.
  popup.SetLoadStatus(2); // read when the failure is shown
  StartTransfer("Geraetedaten lesen ...");
  Tick(11);
  EXPECT_EQ(MemoLines().last(), "Kundenspezifische Sondergeräte werden leider von Parmix nicht unterstützt");
}

TEST_F(PopupFormTest, ALanguageSwitchRetranslatesTheButtons)
{
  StartTransfer("Programmierung in das Geraet uebertragen ...", State::WaitingForStart);
  AppLocalizer().SetLanguage("en");
  // Retranslate reads the button texts again in the current language, including the start button
  // that is shown while waiting.
  popup.Retranslate();
  EXPECT_EQ(popup.Button1->text(), "Cancel");
  EXPECT_EQ(popup.Button2->text(), "Start");
  AppLocalizer().SetLanguage("fr");
  popup.Retranslate();
  EXPECT_EQ(popup.Button1->text(), "Annuler");
  EXPECT_EQ(popup.Button2->text(), "Démarrer");
  // Refusing while French is active switches Button1 to the French close text. The final switch to
  // German also restores the shared language for later tests.
  popup.Button1->click();
  EXPECT_EQ(popup.Button1->text(), "Fermer");
  AppLocalizer().SetLanguage("de");
  popup.Retranslate();
  EXPECT_EQ(popup.Button1->text(), "Schließen");
}
