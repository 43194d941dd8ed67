/*
 * Pins the contents of the constant sensor tables and the DIP switch value tables. It checks table
 * sizes, chosen universal rows field by field, which names are translated, and every Pt and
 * thermocouple row. It also checks the switch codes and value columns of the DIP tables, together
 * with the DipTableValue parser and the FindSwitchCode lookup. Expected values are either listed
 * per row or derived by a formula, so any edit to a table row or its order must be mirrored here.
 */
#include "DipValueTables.h"
#include "sensors/UniversalSensorTable.h"
#include "sensors/PtSensorTable.h"
#include "sensors/TcSensorTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace parmix;

TEST(SensorTables, Sizes)
{
  // Universal, Pt and thermocouple sensor rows, then 32 begin and 64 end rows for both DIP table
  // pairs.
  EXPECT_EQ(SensorTable.size(), 46U);
  EXPECT_EQ(PtSensorTable.size(), 7U);
  EXPECT_EQ(TcSensorTable.size(), 13U);
  EXPECT_EQ(DipBeginCodes.size(), 32U);
  EXPECT_EQ(DipEndCodes.size(), 64U);
  EXPECT_EQ(DipAnfangTable.size(), 32U);
  EXPECT_EQ(DipEndeTable.size(), 64U);
}

TEST(SensorTables, UniversalKeyRows)
{
  struct Row {
    int index;
    std::string_view de, en, fr;
    int code, dip, klasse, einheit;
    float min, max, span;
    int fwAb, fwBis;
  };
  // Rows 0 and 4 are both Pt 100 with code 0 and differ only in span (50 against 10) and firmware
  // bounds (FwBis 409 against FwAb 512). Rows whose FwAb and FwBis are both 0 are the rows 16 to
  // 31 that every universal list offers.
  const std::vector<Row> rows{
      {0, "Pt 100", "Pt 100", "Pt 100", 0, 0, 0, 0, -200, 850, 50, 0, 409},
      {4, "Pt 100", "Pt 100", "Pt 100", 0, 0, 0, 0, -200, 850, 10, 512, 0},
      {13, "Ni 200", "Ni 200", "Ni 200", 11, 255, 0, 0, -60, 250, 10, 512, 0},
      {16, "Thermoelement Typ B", "Thermocouple Type B", "Thermocouple typ B", 14, 255, 3, 0, 250, 1820, 100, 0, 0},
      {17, "Thermoelement Typ C (W5Re/W26Re)", "Thermocouple Type C (W5Re/W26Re)", "Thermocouple typ C (W5Re/W26Re)",
       15, 255, 3, 0, 0, 2315, 100, 0, 0},
      {21, "Thermoelement Typ K", "Thermocouple Type K", "Thermocouple typ K", 4, 4, 3, 0, -270, 1372, 50, 0, 0},
      {27, "Thermoelement Typ U", "Thermocouple Type U", "Thermocouple typ U", 23, 255, 3, 0, -270, 600, 50, 0, 0},
      {28, "Widerstand 0...5 kOhm", "Resistance 0-5 kOhms", "Résistance 0-5 kOhm", 5, 5, 0, 1, 0, 5000, 100, 0, 0},
      {29, "mV-Eingang ±100 mV (min. Spanne 5 mV)", "mV-Input ±100 mV (min. span 5 mV)",
       "mV-Entrée ±125 mV (Intervalle min. 5 mV)", 6, 6, 1, 2, -100, 100, 5, 0, 0},
      {30, "mV-Eingang ±1000 mV (min. Spanne 50 mV)", "mV-Input ±1000 mV (min. span 50 mV)",
       "mV-Entrée ±1000 mV (Intervalle min. 50 mV)", 7, 22, 1, 2, -1000, 1000, 50, 0, 0},
      {31, "Potentiometer", "Potentiometer", "Potentiomètre", 8, 29, 4, 3, 0, 100, 10, 0, 0},
      {35, "KT100, KT110, KT130, KTY10-6, ..", "KT100, KT110, KT130, KTY10-6, ..", "KT100, KT110, KT130, KTY10-6, ..",
       27, 255, 0, 0, -50, 150, 50, 0, 409},
      {43, "KTY10-7, KTY11-7, KTY13-7", "KTY10-7, KTY11-7, KTY13-7", "KTY10-7, KTY11-7, KTY13-7", 29, 255, 0, 0, -50,
       150, 25, 512, 0},
      {44, "Eingebbare Kennlinie", "Editable characteristic", "Caractéristique modifiable", 30, 255, 0, 0, -1000, 1000,
       25, 0, 409},
      {45, "Eingebbare Kennlinie", "Editable characteristic", "Caractéristique modifiable", 30, 255, 0, 0, -1000, 1000,
       25, 512, 0},
  };
  for (const Row& r : rows) {
    const TSensorEntry& e = SensorTable[static_cast<std::size_t>(r.index)];
    SCOPED_TRACE(r.index);
    EXPECT_EQ(e.NameDe, r.de);
    EXPECT_EQ(e.NameEn, r.en);
    EXPECT_EQ(e.NameFr, r.fr);
    EXPECT_EQ(e.Code, r.code);
    EXPECT_EQ(e.DipCode, r.dip);
    EXPECT_EQ(e.Klasse, r.klasse);
    EXPECT_EQ(e.Einheit, r.einheit);
    EXPECT_EQ(e.MinWert, r.min);
    EXPECT_EQ(e.MaxWert, r.max);
    EXPECT_EQ(e.MinSpanne, r.span);
    EXPECT_EQ(e.FwAb, r.fwAb);
    EXPECT_EQ(e.FwBis, r.fwBis);
  }
}

TEST(SensorTables, UniversalNamesDifferOnlyWhereTranslated)
{
  // Outside these rows the English and French names must equal the German one, and only rows 35
  // and 41 carry a Hinweis text.
  const std::set<int> translated{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 44, 45};
  for (int i = 0; i < kSensorTableSize; ++i) {
    const TSensorEntry& e = SensorTable[static_cast<std::size_t>(i)];
    if (!translated.contains(i)) {
      EXPECT_EQ(e.NameEn, e.NameDe) << i;
      EXPECT_EQ(e.NameFr, e.NameDe) << i;
    }
    const bool hasHint = i == 35 || i == 41;
    EXPECT_EQ(e.Hinweis.empty(), !hasHint) << i;
  }
  EXPECT_EQ(SensorTable[41].Hinweis, "KT100, KT110, KT130, KTY10-6, KTY10-62, KTY11-6, KTY13-6, KTY16-6, KTY19-6M, "
                                     "KTY19-6Z, ST-13, ST-15, ST-16, ST-20M, ST-20Z");
  EXPECT_EQ(SensorTable[31].NameEn, "Potentiometer");
}

TEST(SensorTables, PtRows)
{
  // The code order here is the Pt list order, which is what makes code 9 the second Pt row
  // elsewhere.
  const std::array<int, 7> codes{0, 9, 10, 1, 31, 32, 33};
  const std::array<float, 7> maxima{850, 850, 850, 850, 400, 650, 510};
  // Blanks between the sensor name and the bracket line the coefficients up.
  const std::array<std::size_t, 7> blanks{4, 4, 4, 2, 2, 5, 3};
  for (std::size_t i = 0; i < PtSensorTable.size(); ++i) {
    const TSensorEntry& e = PtSensorTable[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.Code, codes[i]);
    // Each Pt row's DipCode equals its row index, 0 to 6.
    EXPECT_EQ(e.DipCode, i);
    EXPECT_EQ(e.Klasse, 0);
    EXPECT_EQ(e.Einheit, 0);
    EXPECT_EQ(e.MinWert, -200.0F);
    EXPECT_EQ(e.MaxWert, maxima[i]);
    EXPECT_EQ(e.MinSpanne, 25.0F);
    EXPECT_EQ(e.FwAb, 0);
    EXPECT_EQ(e.FwBis, 0);
    const std::string de(e.NameDe);
    const std::size_t bracket = de.find('(');
    // Counts the blanks just before the bracket. In "Pt 100    (TK 3850)" the bracket is at index
    // 10 and the last letter at 5, so 10 - 5 - 1 = 4.
    const std::size_t lastLetter = de.find_last_not_of(' ', bracket - 1);
    EXPECT_EQ(bracket - lastLetter - 1, blanks[i]);
  }
  EXPECT_EQ(PtSensorTable[0].NameDe, "Pt 100    (TK 3850)");
  EXPECT_EQ(PtSensorTable[0].NameEn, "Pt 100    (Tc 3850)");
  EXPECT_EQ(PtSensorTable[0].NameFr, "Pt 100    (Ct 3850)");
  EXPECT_EQ(PtSensorTable[5].NameFr, "JPt 50     (Ct 3916)");
}

TEST(SensorTables, ThermocoupleRows)
{
  const std::array<int, 13> codes{4, 3, 53, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  // The DIP codes skip 7: 0 to 6, then 8 to 13.
  const std::array<int, 13> dipCodes{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13};
  for (std::size_t i = 0; i < TcSensorTable.size(); ++i) {
    EXPECT_EQ(TcSensorTable[i].Code, codes[i]) << i;
    EXPECT_EQ(TcSensorTable[i].DipCode, dipCodes[i]) << i;
    EXPECT_EQ(TcSensorTable[i].Klasse, 6) << i;
    EXPECT_EQ(TcSensorTable[i].Einheit, 0) << i;
  }
  EXPECT_EQ(TcSensorTable[2].NameDe, "Thermoelement Typ A");
  EXPECT_EQ(TcSensorTable[2].MaxWert, 2500.0F);
  EXPECT_EQ(TcSensorTable[2].MinSpanne, 100.0F);
  EXPECT_EQ(TcSensorTable[12].NameEn, "Thermocouple Type U");
  EXPECT_EQ(TcSensorTable[5].NameFr, "Thermocouple typ D (W3Re/W25Re)");
}

TEST(DipTables, ValueTextsAreNumbersOrNothing)
{
  // Only text that parses completely gives a number; "12x", a word or an empty text give
  // kDipNoValue.
  EXPECT_EQ(DipTableValue("-175"), -175.0);
  EXPECT_EQ(DipTableValue("TIN"), kDipNoValue);
  EXPECT_EQ(DipTableValue(""), kDipNoValue);
  EXPECT_EQ(DipTableValue("12x"), kDipNoValue);
}

TEST(DipTables, UniversalCodesAndKeyRows)
{
  for (int row = 0; row < 32; ++row) {
    // Begin switch codes are row + 1 for rows 0 to 7, 0 for row 8, and the row itself from row 9.
    // Row 8 is also the row whose Celsius text is "0".
    const int expected = row <= 7 ? row + 1 : row == 8 ? 0 : row;
    EXPECT_EQ(DipBeginCodes[static_cast<std::size_t>(row)].SwitchCode, expected) << row;
  }
  for (int row = 0; row < 64; ++row) {
    // End switch codes follow the same pattern with the turn at row 10, where the Celsius value
    // -150 + 25 * 10 is 100. Row 63 reaches 1425.
    const int expected = row <= 9 ? row + 1 : row == 10 ? 0 : row;
    EXPECT_EQ(DipEndCodes[static_cast<std::size_t>(row)].SwitchCode, expected) << row;
    EXPECT_EQ(DipTableValue(DipEndCodes[static_cast<std::size_t>(row)].ValueText[kDipColumnCelsius]), -150 + 25 * row);
  }
  const auto& b = DipBeginCodes;
  const auto& e = DipEndCodes;
  // The checks pair the last filled row of each column with the first empty one, such as mV begin
  // rows 29 and 30 and ohm end rows 61 and 62, so a shift at either edge is caught.
  EXPECT_EQ(b[8].ValueText[kDipColumnCelsius], "0");
  EXPECT_EQ(b[31].ValueText[kDipColumnCelsius], "1000");
  EXPECT_EQ(b[5].ValueText[kDipColumnMillivolt], "-50");
  EXPECT_EQ(b[29].ValueText[kDipColumnMillivolt], "90");
  EXPECT_EQ(b[30].ValueText[kDipColumnMillivolt], "");
  EXPECT_EQ(b[20].ValueText[kDipColumnOhm], "1000");
  EXPECT_EQ(b[27].ValueText[kDipColumnOhm], "4500");
  EXPECT_EQ(b[28].ValueText[kDipColumnOhm], "");
  EXPECT_EQ(b[15].ValueText[kDipColumnPercent], "15");
  EXPECT_EQ(b[30].ValueText[kDipColumnPercent], "90");
  EXPECT_EQ(b[31].ValueText[kDipColumnPercent], "TIN");
  EXPECT_EQ(e[9].ValueText[kDipColumnMillivolt], "");
  EXPECT_EQ(e[10].ValueText[kDipColumnMillivolt], "100");
  EXPECT_EQ(e[48].ValueText[kDipColumnMillivolt], "-90");
  EXPECT_EQ(e[49].ValueText[kDipColumnMillivolt], "");
  EXPECT_EQ(e[24].ValueText[kDipColumnOhm], "1300");
  EXPECT_EQ(e[25].ValueText[kDipColumnOhm], "1400");
  EXPECT_EQ(e[61].ValueText[kDipColumnOhm], "5000");
  EXPECT_EQ(e[62].ValueText[kDipColumnOhm], "");
  EXPECT_EQ(e[7].ValueText[kDipColumnPercent], "45");
  EXPECT_EQ(e[8].ValueText[kDipColumnPercent], "46");
  EXPECT_EQ(e[62].ValueText[kDipColumnPercent], "100");
  EXPECT_EQ(e[63].ValueText[kDipColumnPercent], "TIN");
}

TEST(DipTables, PtAndThermocoupleColumns)
{
  for (std::size_t i = 0; i < 32; ++i) {
    // The Pt and thermocouple begin columns both repeat the universal Celsius begin column, and
    // the switch codes match row for row.
    EXPECT_EQ(DipAnfangTable[i].ValueText[kDipColumnPt], DipBeginCodes[i].ValueText[kDipColumnCelsius]) << i;
    EXPECT_EQ(DipAnfangTable[i].ValueText[kDipColumnThermocouple], DipAnfangTable[i].ValueText[kDipColumnPt]) << i;
    EXPECT_EQ(DipAnfangTable[i].SwitchCode, DipBeginCodes[i].SwitchCode) << i;
  }
  for (int i = 0; i < 64; ++i) {
    const TDipValueEntry& row = DipEndeTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(row.SwitchCode, i <= 9 ? i + 1 : i == 10 ? 0 : i) << i;
    EXPECT_EQ(DipTableValue(row.ValueText[kDipColumnPt]), -150 + 25 * i) << i;
    // The thermocouple end column matches Pt through row 46 (1000). Rows 47 to 54 step by 50 from
    // 1050 to 1400, rows 55 to 60 step by 100 from 1500 to 2000, and rows 61 to 63 are 2200, 2300
    // and 2500.
    const int tc = i <= 46 ? -150 + 25 * i : i <= 54 ? 1050 + 50 * (i - 47) : i <= 60 ? 1500 + 100 * (i - 55)
                                                                                     : std::array{2200, 2300, 2500}[i - 61];
    EXPECT_EQ(DipTableValue(row.ValueText[kDipColumnThermocouple]), tc) << i;
  }
  EXPECT_EQ(DipEndeTable[40].ValueText[kDipColumnPt], "850");
  EXPECT_EQ(DipEndeTable[54].ValueText[kDipColumnThermocouple], "1400");
  EXPECT_EQ(DipEndeTable[63].ValueText[kDipColumnThermocouple], "2500");
  // The lookup returns the switch code of the row whose value matches. 1425 is Pt row 63, whose
  // code is 63; the thermocouple column has no 1425, and column 1 has no values at all.
  EXPECT_EQ(FindSwitchCode(DipEndeTable, kDipColumnPt, 1425.0), std::optional<std::uint8_t>(63));
  EXPECT_EQ(FindSwitchCode(DipEndeTable, kDipColumnThermocouple, 1425.0), std::nullopt);
  EXPECT_EQ(FindSwitchCode(DipEndeTable, 1, 100.0), std::nullopt); // unused column
}
