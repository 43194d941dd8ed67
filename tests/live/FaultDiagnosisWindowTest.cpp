// The fault diagnosis window, which no device window opens: it refuses a device that is not of its
// kind, and it shows its lamps and texts in each language.
#include "LiveWindowFixture.h"

#include "ClippedTexts.h"
#include "Mnemonics.h"

#include "TFormFaultDiag.h"
#include "device/TransmitterRegisters.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using parmix::test::ClippedTexts;
using parmix::TFormFaultDiag;

namespace {

class FaultDiagnosisWindow : public LiveWindowFixture {
protected:
  TFormFaultDiag form{state};
};

TEST_F(FaultDiagnosisWindow, RefusesADeviceOfAnotherKindAndCloses)
{
  AddDevice();
  form.Expected.Variant = 5;
  form.show();
  ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 4000));
  EXPECT_EQ(answers.Messages, QStringList{QStringLiteral("Diagnose unzulässig")});
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Diagnose - DEMO"));
}

// What a person checks on each screenshot: every text whole, the panel green for a device that is
// well, the lamps of the status word.
TEST_F(FaultDiagnosisWindow, ScreenshotsInEachLanguage)
{
  AddRelayDevice();
  Device().registers().set(parmix::kFaultStatusWord, 0x1000); // the relay is active
  for (const char* language : {"de", "en", "fr"}) {
    SCOPED_TRACE(language);
    SetLanguage(language);
    form.show();
    ASSERT_TRUE(RunUntil([this] { return form.State().Reading.has_value(); }, 3000));
    Run(600); // the poll's end shows it
    EXPECT_EQ(TFormFaultDiag::LampName(form.LED_ErrDevice), QStringLiteral("IDB_LED_OFF"));
    EXPECT_EQ(TFormFaultDiag::LampName(form.LED_relais), QStringLiteral("IDB_LED_GE"));
    EXPECT_EQ(form.Panel1->palette().color(QPalette::Window), QColor(174, 242, 187));
    EXPECT_FALSE(form.LabelBanner->isVisibleTo(&form));
    Grab(form, QStringLiteral("faultdiagnosis"), QString::fromLatin1(language));
    EXPECT_EQ(ClippedTexts(form), QStringList{});
    EXPECT_EQ(parmix::test::MnemonicFaults(form), QStringList{}) << language;
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  }
}

} // namespace
