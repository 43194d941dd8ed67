// The fault diagnosis window, which no device window opens: it refuses a device that is not of its
// kind, and it shows its lamps and texts in each language.
#include "LiveWindowFixture.h"

#include "TFormFaultDiag.h"

#include <QLabel>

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

TEST_F(FaultDiagnosisWindow, ScreenshotsInEachLanguage)
{
  AddDevice();
  for (const char* language : {"de", "en", "fr"}) {
    SetLanguage(language);
    form.show();
    Run(200);
    EXPECT_EQ(TFormFaultDiag::LampName(form.LED_ErrDevice), QStringLiteral("IDB_LED_OFF"));
    Grab(form, QStringLiteral("faultdiagnosis"), QString::fromLatin1(language));
    form.Button1Click();
    ASSERT_TRUE(RunUntil([this] { return !form.isVisible(); }, 5000));
  }
}

} // namespace
