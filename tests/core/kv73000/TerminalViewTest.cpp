/*
 * Tests the terminal-picture helpers. WiringOf picks the wiring picture and which extra fields a
 * sensor entry, connection position and characteristic signal call for. TerminalHintAt names the
 * terminal under a point of the picture in the current language. The hint test switches the global
 * localizer and sets German again at its end, because other tests read the same language.
 */
#include "i18n/Localizer.h"
#include "sensors/UniversalSensorTable.h"
#include "kv73000/TerminalView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace parmix;

namespace {

// Entries are taken by fixed table position, and the cases depend on each entry's sensor class, so
// a reordered table changes what these tests check.
const TSensorEntry* const kPt100 = &SensorTable[4];
const TSensorEntry* const kTypeK = &SensorTable[21];
const TSensorEntry* const kMv100 = &SensorTable[29];
const TSensorEntry* const kPoti = &SensorTable[31];
const TSensorEntry* const kTable = &SensorTable[45];

} // namespace

TEST(TerminalView, WiringPictureAndFieldsBySensorClassAndConnection)
{
  struct Case {
    const char* what;
    const TSensorEntry* entry;
    int position;
    std::uint8_t klSignal;
    // Picture name, then whether the line-resistance field shows, then whether the
    // manual-temperature field shows.
    WiringView wiring;
  };
  // For a thermocouple the picture follows the position: 1 gives the external picture, while 0, 2
  // and 3 give the internal one, and only 3 adds the temperature field. A characteristic entry
  // with klSignal 1 gets the mV-input picture; with 0 it gets the resistance picture of its
  // position. A null entry falls back to the 4-wire picture with no fields.
  const std::vector<Case> cases{
      {"4-wire", kPt100, 0, 0, {"IDB_4POL", false, false}},
      {"3-wire", kPt100, 1, 0, {"IDB_3POL", false, false}},
      {"2-wire with its line resistance", kPt100, 2, 0, {"IDB_2POL", true, false}},
      {"thermocouple, internal", kTypeK, 0, 0, {"IDB_TC_INT", false, false}},
      {"thermocouple, external: no field", kTypeK, 1, 0, {"IDB_TC_EXT", false, false}},
      {"thermocouple, off", kTypeK, 2, 0, {"IDB_TC_INT", false, false}},
      {"thermocouple, manual with its temperature", kTypeK, 3, 0, {"IDB_TC_INT", false, true}},
      {"mV input", kMv100, 0, 0, {"IDB_MVINP", false, false}},
      {"potentiometer", kPoti, 0, 0, {"IDB_POTI", false, false}},
      {"characteristic in Ohm, 3-wire", kTable, 1, 0, {"IDB_3POL", false, false}},
      {"characteristic in mV is wired as a mV input", kTable, 2, 1, {"IDB_MVINP", false, false}},
      {"no sensor selected", nullptr, -1, 0, {"IDB_4POL", false, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WiringOf(c.entry, c.position, c.klSignal), c.wiring) << c.what;
}

TEST(TerminalView, HintPerTerminal)
{
  // The hints come from the global localizer, so the language is set before looking them up.
  AppLocalizer().SetLanguage("de");
  struct Case {
    int x, y;
    const char* hint;
  };
  // Several points map to one terminal (84,2 and 104,31 both give terminal 8), and points between
  // terminals or outside the picture give an empty text.
  const std::vector<Case> cases{
      {84, 2, "(8) Versorgung -"}, {104, 31, "(8) Versorgung -"}, {70, 20, "(7) Versorgung +"},
      {50, 30, "(6) Ausgang -"},    {19, 54, "(5) Ausgang +"},     {90, 100, "(4) Eingang"},
      {82, 131, "(3) Eingang"},     {41, 108, "(2) Eingang"},      {39, 140, "(1) Eingang"},
      {62, 20, ""},                 {105, 10, ""},                 {30, 70, ""},
      {0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TerminalHintAt(c.x, c.y), c.hint) << c.x << "," << c.y;
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(TerminalHintAt(90, 10), "(8) Power Supply -");
  EXPECT_EQ(TerminalHintAt(30, 40), "(5) Output +");
  // Restores German so that later tests see the language they expect.
  AppLocalizer().SetLanguage("de");
}
