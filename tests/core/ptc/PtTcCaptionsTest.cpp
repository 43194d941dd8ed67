/*
 * Checks the captions a Pt or thermocouple window gets in each language, and the static kind data:
 * the device-kind lookup, help paths and the help file table. The fixture resets the language to
 * German after each test, so later tests see German texts.
 */
#include "i18n/Localizer.h"
#include "ptc/PtTcCaptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace parmix;

namespace {

class PtTcCaptionsTest : public ::testing::Test {
protected:
  void TearDown() override { AppLocalizer().SetLanguage("de"); }
};

} // namespace

TEST_F(PtTcCaptionsTest, CaptionsByKindAndLanguage)
{
  struct Case {
    const PtTcKind* kind;
    std::string language;
    std::string messstelle, ausgang, kennlinie, fehler, bis, getButton, menuItem21, menuItem2;
  };
  const std::vector<Case> cases{
      {&PtWindowKind(), "de", "Messstellennummer", " Ausgang ", " Kennlinie ", " bei Fehler ", "bis",
       "&Aus dem Gerät laden", "Ü&ber Parmix ...", "&Zurück zur Geräteauswahl"},
      {&TcWindowKind(), "en", "Point of measuring", " Output ", " Characteristics ", " On Error ", "to",
       "&Load from device", "A&bout Parmix ...", "&Back to device selection"},
      {&PtWindowKind(), "fr", "Point de mesure", " Sortie ", " Caractérist. ", " En cas d'erreur ", "à",
       "&Charger depuis l'appareil", "À &propos de Parmix ...", "&Retour à la sélection de l'appareil"},
  };
  for (const Case& c : cases) {
    // One loop covers three kind and language pairs, so the trace names both.
    SCOPED_TRACE(std::string(c.kind->UnitName) + " " + c.language);
    AppLocalizer().SetLanguage(c.language);
    const PtTcCaptions captions = CaptionsOf(*c.kind);
    EXPECT_EQ(captions.MessstelleLabel, c.messstelle);
    EXPECT_EQ(captions.AusgangRadioGroup, c.ausgang);
    EXPECT_EQ(captions.KennlinieRadioGroup, c.kennlinie);
    EXPECT_EQ(captions.FehlerRadioGroup, c.fehler);
    EXPECT_EQ(captions.Label137, c.bis);
    EXPECT_EQ(captions.GetButton, c.getButton);
    // The device-load menu entry is expected to carry the same text as the get button.
    EXPECT_EQ(captions.MenuDeviceLoad, c.getButton);
    EXPECT_EQ(captions.MenuItem21, c.menuItem21);
    EXPECT_EQ(captions.MenuItem2, c.menuItem2);
    // The save question depends only on the language, not on the kind; a language other than de
    // and en is expected in French here.
    const std::string askSave = c.language == std::string("de")   ? "Möchten Sie Ihre Daten speichern?"
                                : c.language == std::string("en") ? "Do you want to save your data?"
                                                                  : "Voulez-vous enregistrer vos données ?";
    EXPECT_EQ(captions.AskSaveText, askSave);
  }
}

TEST_F(PtTcCaptionsTest, KindData)
{
  EXPECT_EQ(PtTcKindOf(DeviceKind::Pt), &PtWindowKind());
  EXPECT_EQ(PtTcKindOf(DeviceKind::Thermocouple), &TcWindowKind());
  // A universal device has no Pt/TC window kind, so the lookup gives null.
  EXPECT_EQ(PtTcKindOf(DeviceKind::Universal), nullptr);
  // HelpKeyword puts HTML/ and the kind's folder, kv73200 for Pt and kv73800 for thermocouples,
  // before the file name.
  EXPECT_EQ(HelpKeyword(PtWindowKind(), "output.html"), "HTML/kv73200/output.html");
  EXPECT_EQ(HelpKeyword(TcWindowKind(), "begin-of-measuring-range.html"),
            "HTML/kv73800/begin-of-measuring-range.html");
  // Every help file is named once per control, in the window's one folder.
  const std::span<const ControlHelp> help = PtTcHelpFiles();
  EXPECT_EQ(help.size(), 18U);
  for (const ControlHelp& h : help) {
    // count_if over the whole table must find exactly one entry per control.
    EXPECT_EQ(std::count_if(help.begin(), help.end(), [&](const ControlHelp& o) { return o.Control == h.Control; }), 1)
        << h.Control;
    EXPECT_TRUE(h.File.ends_with(".html")) << h.Control;
  }
  EXPECT_EQ(PtWindowKind().ClassName, "TKV73200Form");
  EXPECT_EQ(TcWindowKind().DesignHeading, "Thermoelement-Messumformer KV 73800");
  EXPECT_EQ(TcWindowKind().BisLabelLeft, 268);
}
