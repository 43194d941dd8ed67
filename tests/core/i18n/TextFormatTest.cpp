/*
 * Checks FormatText, which fills each %s of a pattern with the next argument in turn, and
 * LoadStatusText, which gives the failure text for a status code with its lines joined by the line
 * break passed in.
 */
#include "device/LoadStatusText.h"
#include "i18n/Localizer.h"
#include "i18n/TextFormat.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(TextFormat, PlaceholdersTakeTheArgumentsInOrder)
{
  struct Case { const char* pattern; std::vector<std::string> args; const char* expected; };
  // "%%" yields one percent sign, and a lone "%" at the end is kept as it stands.
  const Case cases[] = {
      {"a%sb%sc", {"1", "2"}, "a1b2c"},
      {"%s und %s", {"x"}, "x und %s"},        // a %s without argument stays
      {"kein Platzhalter", {"Parmix"}, "kein Platzhalter"}, // extra arguments are ignored
      {"100%% %s", {"ok"}, "100% ok"},
      {"Ende %", {}, "Ende %"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatText(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(LoadStatusText, ThreeFailureTextsInTheCurrentLanguage)
{
  // LoadStatusText reads the shared AppLocalizer, so the language is set first and is left at "de"
  // afterwards.
  AppLocalizer().SetLanguage("de");
  EXPECT_EQ(LoadStatusText(1, "\n"), "Kommunikationsfehler!");
  EXPECT_EQ(LoadStatusText(2, "\n"), "Kundenspezifische Sondergeräte werden leider von Parmix nicht unterstützt");
  EXPECT_EQ(LoadStatusText(0, "\r\n"), "unbekanntes Geraet!\r\nBitte pruefen Sie auf Programm-Updates.");
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(LoadStatusText(0, "\n"), "Unknown device!\nPlease check for program updates.");
  AppLocalizer().SetLanguage("de");
}
