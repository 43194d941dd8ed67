/*
 * Checks CharacteristicEditor, a table of kRows rows of input value and temperature edited over
 * the TDeviceParams record it is built on. The constructor fills the cells from KlPunkte in the
 * chosen temperature unit and decimal separator, and ValidateCell rechecks a cell after each edit.
 * Store compacts and checks the table, and it writes points, KlCode, KlSignal and KlText back into
 * that record only when the table is accepted. Column 0 holds the input value and column 1 the
 * temperature, with rows counting from 1, and SetUp selects "de" because titles are compared in
 * German.
 */
#include "i18n/Localizer.h"
#include "kv73000/CharacteristicEditor.h"
#include "kv73000/NumberEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace parmix;

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>; // (input value, temperature) as typed

class CharacteristicEditorTest : public ::testing::Test {
protected:
  void SetUp() override { AppLocalizer().SetLanguage("de"); }

  // A record without points, so that a test types every row it needs.
  static TDeviceParams EmptyTable()
  {
    TDeviceParams p = DefaultParams(DeviceKind::Universal);
    // {0, 1.0e37F} is the pair a row without a point is stored as, the same value checked for
    // unused slots after Store.
    for (TKlPunkt& point : p.KlPunkte)
      point = {0, 1.0e37F};
    return p;
  }
  // Rows are typed from row 1 on, input value before temperature, because the check of a
  // temperature depends on whether its row already holds an input value.
  static void Type(CharacteristicEditor& e, const Rows& rows)
  {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      e.ValidateCell(CharacteristicEditor::kInputColumn, static_cast<int>(i) + 1, rows[i].first);
      e.ValidateCell(CharacteristicEditor::kTemperatureColumn, static_cast<int>(i) + 1, rows[i].second);
    }
  }
  // Rows with both cells empty are skipped, so a compacted table compares without its trailing
  // blank rows.
  static Rows Table(const CharacteristicEditor& e)
  {
    Rows rows;
    for (int row = 1; row <= CharacteristicEditor::kRows; ++row)
      if (!e.Cell(0, row).empty() || !e.Cell(1, row).empty())
        rows.emplace_back(e.Cell(0, row), e.Cell(1, row));
    return rows;
  }

  // This is the default Universal record, whose table the first test reads as starting at 18,500
  // and -200.
  TDeviceParams params = DefaultParams(DeviceKind::Universal);
};

} // namespace

TEST_F(CharacteristicEditorTest, TableIsFilledFromTheRecord)
{
  // Index 20 is row 21, since rows count from 1.
  params.KlPunkte[20] = {0, 1.0e37F}; // no point: an empty row
  CharacteristicEditor celsius(params, TempUnit::Celsius, ',');
  // Input values show three decimals with the given separator, and temperatures show whole
  // degrees.
  EXPECT_EQ(celsius.Cell(0, 1), "18,500");
  EXPECT_EQ(celsius.Cell(1, 1), "-200");
  EXPECT_EQ(celsius.Cell(0, 2), "34,300");
  EXPECT_EQ(celsius.Cell(0, 20), "385,200");
  EXPECT_EQ(celsius.Cell(0, 21), "");
  EXPECT_EQ(celsius.Cell(1, 21), "");
  EXPECT_EQ(celsius.SensorText(), "Pt100");
  EXPECT_EQ(celsius.Signal(), 0);
  EXPECT_EQ(celsius.InputTitle(), "Eingangswert [Ohm]");
  EXPECT_EQ(celsius.TemperatureTitle(), "Temperatur [°C]");

  CharacteristicEditor fahrenheit(params, TempUnit::Fahrenheit, '.');
  EXPECT_EQ(fahrenheit.Cell(0, 1), "18.500");
  // Temperatures are converted for display and rounded to whole degrees, so -200 °C shows as -328
  // °F.
  EXPECT_EQ(fahrenheit.Cell(1, 1), "-328");
  EXPECT_EQ(fahrenheit.Cell(1, 6), "106"); // 41 °C = 105.8 °F
  EXPECT_EQ(fahrenheit.TemperatureTitle(), "Temperatur [°F]");
}

TEST_F(CharacteristicEditorTest, CellCheckAfterEachEdit)
{
  struct Case {
    const char* what;
    TempUnit unit;
    Rows before; // row 1 before the edit
    int column;
    std::string typed;
    std::pair<std::string, std::string> after;
  };
  const TempUnit C = TempUnit::Celsius;
  const TempUnit F = TempUnit::Fahrenheit;
  // Each case types row 1 of an empty table and then edits one cell. An input value that is empty,
  // not a number or has two decimal marks clears the whole row, and "." is taken as a decimal mark
  // beside ",". A bad temperature becomes "0" when the row has an input value and leaves the row
  // empty otherwise. In °F the value is stored as whole °C and shown converted back: 33 °F is 0.56
  // °C, rounded to 1, which shows as 33.8, rounded to 34.
  const std::vector<Case> cases{
      {"input value with three decimals", C, {}, 0, "12,5", {"12,500", ""}},
      {"input value that is no number empties the row", C, {{"10", "5"}}, 0, "abc", {"", ""}},
      {"emptied input value empties the row", C, {{"10", "5"}}, 0, "", {"", ""}},
      {"decimal point where the comma is the separator", C, {{"10", "5"}}, 0, "1.5", {"1,500", "5"}},
      {"two decimal marks empty the row", C, {{"10", "5"}}, 0, "1.2,5", {"", ""}},
      {"letters in a temperature beside an input value", C, {{"10", "5"}}, 1, "abc", {"10,000", "0"}},
      {"letters in a temperature of a row without input", C, {}, 1, "abc", {"", ""}},
      {"a temperature below -7000 counts as none", C, {{"10", "5"}}, 1, "-8000", {"10,000", "0"}},
      {"whole temperature", C, {{"10", "5"}}, 1, "-200", {"10,000", "-200"}},
      {"°F: 100 is stored as 38 °C and shown as 100", F, {{"10", "5"}}, 1, "100", {"10,000", "100"}},
      {"°F: 37 is stored as 3 °C and shown as 37", F, {{"10", "5"}}, 1, "37", {"10,000", "37"}},
      {"°F: 33 is stored as 1 °C and shown as 34", F, {{"10", "5"}}, 1, "33", {"10,000", "34"}},
      {"°F: letters beside an input value", F, {{"10", "5"}}, 1, "abc", {"10,000", "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDeviceParams p = EmptyTable();
    CharacteristicEditor e(p, c.unit, ',');
    Type(e, c.before);
    e.ValidateCell(c.column, 1, c.typed);
    EXPECT_EQ(e.Cell(0, 1), c.after.first);
    EXPECT_EQ(e.Cell(1, 1), c.after.second);
  }
}

TEST_F(CharacteristicEditorTest, CheckAndStore)
{
  struct Case {
    const char* what;
    int signal;
    Rows typed;
    bool stored;
    Rows compacted; // the table after "OK"
    std::uint8_t klCode;
  };
  // Store first removes rows whose input value is above 8000 or whose temperature is below -500
  // and moves the rest up, and the table keeps that form even when Store refuses. It then needs at
  // least two rows, strictly rising input values and temperatures that strictly rise or strictly
  // fall; an emptied temperature reads 0 and so gives two equal temperatures in its case. As the
  // cases show, KlCode is 3 when the inputs stay up to 650 for signal 0 or within -100 ... 100 for
  // signal 1, and 0 otherwise.
  const std::vector<Case> cases{
      {"an input above 8000 is removed and the rows below move up", 0,
       {{"10", "0"}, {"9000", "50"}, {"30", "100"}}, true, {{"10,000", "0"}, {"30,000", "100"}}, 3},
      {"two adjacent invalid rows are both removed", 0,
       {{"10", "0"}, {"9000", "50"}, {"20", "-600"}, {"30", "100"}}, true, {{"10,000", "0"}, {"30,000", "100"}}, 3},
      {"a temperature below -500 is removed, -500 stays", 0, {{"10", "-500"}, {"20", "-501"}, {"30", "100"}}, true,
       {{"10,000", "-500"}, {"30,000", "100"}}, 3},
      {"8000 is the largest input value", 0, {{"10", "0"}, {"8000", "100"}}, true,
       {{"10,000", "0"}, {"8000,000", "100"}}, 0},
      {"an emptied temperature beside an input value is 0", 0, {{"10", "0"}, {"20", ""}, {"30", "100"}}, false,
       {{"10,000", "0"}, {"20,000", "0"}, {"30,000", "100"}}, 0},
      {"only one valid row", 0, {{"10", "0"}, {"9000", "50"}}, false, {{"10,000", "0"}}, 0},
      {"falling temperatures", 0, {{"10", "100"}, {"20", "50"}, {"30", "0"}}, true,
       {{"10,000", "100"}, {"20,000", "50"}, {"30,000", "0"}}, 3},
      {"equal temperatures", 0, {{"10", "0"}, {"20", "50"}, {"30", "50"}}, false,
       {{"10,000", "0"}, {"20,000", "50"}, {"30,000", "50"}}, 0},
      {"temperatures changing direction", 0, {{"10", "0"}, {"20", "50"}, {"30", "40"}}, false,
       {{"10,000", "0"}, {"20,000", "50"}, {"30,000", "40"}}, 0},
      {"equal input values", 0, {{"10", "0"}, {"10", "50"}, {"20", "100"}}, false,
       {{"10,000", "0"}, {"10,000", "50"}, {"20,000", "100"}}, 0},
      {"falling input values", 0, {{"20", "0"}, {"10", "50"}}, false, {{"20,000", "0"}, {"10,000", "50"}}, 0},
      {"Ohm table ending at 650.0", 0, {{"100", "0"}, {"650", "850"}}, true, {{"100,000", "0"}, {"650,000", "850"}},
       3},
      {"Ohm table ending at 650.5", 0, {{"100", "0"}, {"650,5", "850"}}, true,
       {{"100,000", "0"}, {"650,500", "850"}}, 0},
      {"mV table from -100 to 100", 1, {{"-100", "0"}, {"100", "850"}}, true,
       {{"-100,000", "0"}, {"100,000", "850"}}, 3},
      {"mV table from -100.5", 1, {{"-100,5", "0"}, {"100", "850"}}, true, {{"-100,500", "0"}, {"100,000", "850"}},
       0},
      {"mV table to 100.5", 1, {{"-100", "0"}, {"100,5", "850"}}, true, {{"-100,000", "0"}, {"100,500", "850"}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TDeviceParams p = EmptyTable();
    p.KlSignal = static_cast<std::uint8_t>(c.signal);
    // A refused Store must leave every field of the record as it was, which is compared against
    // this copy.
    const TDeviceParams before = p;
    CharacteristicEditor e(p, TempUnit::Celsius, ',');
    Type(e, c.typed);
    EXPECT_EQ(e.Store(), c.stored);
    EXPECT_EQ(Table(e), c.compacted);
    if (!c.stored) {
      EXPECT_EQ(p, before); // nothing stored
      continue;
    }
    EXPECT_EQ(p.KlCode, c.klCode);
    EXPECT_EQ(p.KlSignal, c.signal);
    // Each kept row is stored with X as the whole °C temperature and Y as the input value, and
    // every later slot must hold the no-point pair.
    for (std::size_t i = 0; i < CharacteristicEditor::kRows; ++i) {
      if (i < c.compacted.size()) {
        EXPECT_EQ(p.KlPunkte[i].X, std::stoi(c.compacted[i].second)) << i;
        EXPECT_FLOAT_EQ(p.KlPunkte[i].Y, static_cast<float>(*ParseDecimal(c.compacted[i].first, ','))) << i;
      } else {
        EXPECT_EQ(p.KlPunkte[i], (TKlPunkt{0, 1.0e37F})) << i;
      }
    }
  }
}

TEST_F(CharacteristicEditorTest, FahrenheitEntryIsStoredInCelsius)
{
  TDeviceParams p = EmptyTable();
  CharacteristicEditor e(p, TempUnit::Fahrenheit, ',');
  // The typed values 32, 100 and 212 °F are stored as 0, 38 (from 37.78) and 100 °C.
  Type(e, {{"100", "32"}, {"138,5", "100"}, {"200", "212"}});
  ASSERT_TRUE(e.Store());
  EXPECT_EQ(p.KlPunkte[0].X, 0);
  EXPECT_EQ(p.KlPunkte[1].X, 38);
  EXPECT_EQ(p.KlPunkte[2].X, 100);
  EXPECT_FLOAT_EQ(p.KlPunkte[1].Y, 138.5F);
  // An empty temperature cell is 0 °F, stored as -18 °C.
  EXPECT_EQ(p.KlPunkte[3], (TKlPunkt{-18, 1.0e37F}));
  // A new editor on the stored record shows 38 °C as 100.4 °F, rounded to 100.
  EXPECT_EQ(CharacteristicEditor(p, TempUnit::Fahrenheit, ',').Cell(1, 2), "100");
}

TEST_F(CharacteristicEditorTest, SensorTextIsStoredInSixteenCharacters)
{
  struct Case {
    std::string typed;
    std::string stored;
  };
  // KlText holds 16 bytes, so shorter text is padded with spaces and longer text is cut at 16
  // bytes.
  const std::vector<Case> cases{
      {"Ni", "Ni              "},
      {"Thermistor 4711 ABCD", "Thermistor 4711 "},
      {"", "                "},
      // cut before a character that would not fit whole: "é" (C3 A9) is not split into C3
      {"Thermistor 471Oé", "Thermistor 471O "},
  };
  for (const Case& c : cases) {
    TDeviceParams p = params;
    CharacteristicEditor e(p, TempUnit::Celsius, ',');
    e.SetSensorText(c.typed);
    ASSERT_TRUE(e.Store());
    EXPECT_EQ(std::string(p.KlText.data(), p.KlText.size()), c.stored);
  }
}

TEST_F(CharacteristicEditorTest, SwitchingTheSignalReloadsTheStoredTable)
{
  CharacteristicEditor e(params, TempUnit::Celsius, ',');
  e.ValidateCell(0, 1, "20");
  // SelectSignal reloads the table from the record, so the unsaved 20 typed into row 1 gives way
  // to the stored 18,500. The input title switches to mV.
  e.SelectSignal(1);
  EXPECT_EQ(e.Cell(0, 1), "18,500");
  EXPECT_EQ(e.InputTitle(), "Eingangswert [mV]");
  ASSERT_TRUE(e.Store());
  EXPECT_EQ(params.KlSignal, 1);
  EXPECT_EQ(params.KlCode, 0); // 390.5 mV is beyond ±100 mV

  // The titles come out in English after SelectSignal is called with English active, and the
  // language is set back to "de" afterwards.
  AppLocalizer().SetLanguage("en");
  e.SelectSignal(0);
  EXPECT_EQ(e.InputTitle(), "Input value [Ohms]");
  EXPECT_EQ(e.TemperatureTitle(), "Temperature [°C]");
  AppLocalizer().SetLanguage("de");
}

TEST_F(CharacteristicEditorTest, ChartShowsEveryRowWithAnInputValue)
{
  TDeviceParams p = EmptyTable();
  CharacteristicEditor e(p, TempUnit::Celsius, ',');
  // A row with only a temperature is left out of the chart, and an input value with an empty
  // temperature is drawn at 0. Each point is the parsed input value with its temperature.
  Type(e, {{"10", "0"}, {"", "7"}, {"30,25", ""}});
  EXPECT_EQ(e.ChartPoints(), (std::vector<ChartPoint>{{10.0, 0}, {30.25, 0}}));
}

TEST_F(CharacteristicEditorTest, RefusalMessage)
{
  // kErrorTitle and kErrorText are resource strings read through Tr in the current language, and
  // the text is only checked to contain this sentence.
  EXPECT_EQ(Tr(CharacteristicEditor::kErrorTitle), "Eingebbare Kennlinie");
  EXPECT_NE(Tr(CharacteristicEditor::kErrorText).find("Fehler in der eingegebenen Kennlinie!"), std::string::npos);
}
