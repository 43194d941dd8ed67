// The protocol's rows and texts for the conditions of a record.
#include "ProtocolFixture.h"
#include "EnteredNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace parmix::test {
namespace {

// Returns the value of the first row whose label matches exactly, so with duplicate labels the
// first one wins. "<no row>" is only a marker for a missing row, and RowCase uses the same text to
// expect one.
std::string ValueOf(const ProtocolContent& c, const std::string& label)
{
  for (const ProtocolRow& row : c.Rows)
    if (row.Label == label)
      return row.Value;
  return "<no row>";
}

struct RowCase {
  const char* Name;
  // Runs on a fresh copy of UniversalRecord for each case, so no case sees another's edits. The
  // no-op lambdas check the fixture's own values, such as serial 4711 printed as the eight digits
  // "00004711" and firmware 0x0213 printed as "Version 02.1.3".
  std::function<void(TDeviceParams&)> Change;
  const char* Label;
  // The label is matched against the German text, because every case builds with Settings(), which
  // switches the localizer to "de".
  const char* Value; // "<no row>" when the row must be missing
};

TEST(ProtocolContent, ConditionalRows)
{
  // The row rules expected here: an empty tag gives a line of 29 underscores to fill in; serial 0
  // drops its row entirely; unknown firmware 0x9999 keeps the Firmware row with an empty value;
  // output 8 shows its adjustable range with firmware 0x0213 but has no range row with 0x0113;
  // sensors 6 and 7 both print in mV.
  const RowCase cases[] = {
      {"tag", [](TDeviceParams&) {}, "Messstellennummer", "TT-101"},
      {"empty tag", [](TDeviceParams& p) { p.MessStelle.assign(""); }, "Messstellennummer", "_____________________________"},
      {"serial", [](TDeviceParams&) {}, "Seriennummer", "00004711"},
      {"serial 0", [](TDeviceParams& p) { p.SerialNo = 0; }, "Seriennummer", "<no row>"},
      {"firmware", [](TDeviceParams&) {}, "Firmware", "Version 02.1.3"},
      {"firmware unknown", [](TDeviceParams& p) { p.Firmware = 0x9999; }, "Firmware", ""},
      {"adjustable voltage", [](TDeviceParams& p) { p.Ausgang = 8; p.OutAnfang = 2; p.OutEnde = 8; },
       "Ausgangsbereich", "2,0 V bis 8,0 V"},
      {"adjustable voltage, old firmware", [](TDeviceParams& p) { p.Ausgang = 8; p.Firmware = 0x0113; },
       "Ausgangsbereich", "<no row>"},
      {"resistance", [](TDeviceParams& p) { p.Sensor = 5; p.MbEnde = 400; }, "Messbereichsende", "400,0 Ohm"},
      {"millivolt 6", [](TDeviceParams& p) { p.Sensor = 6; p.MbEnde = 50; }, "Messbereichsende", "50,0 mV"},
      {"millivolt 7", [](TDeviceParams& p) { p.Sensor = 7; p.MbEnde = 50; }, "Messbereichsende", "50,0 mV"},
      {"potentiometer", [](TDeviceParams& p) { p.Sensor = 8; p.MbEnde = 100; }, "Messbereichsende", "100,0 %"},
      {"temperature", [](TDeviceParams&) {}, "Messbereichsende", "100,0 °C"},
  };
  for (const RowCase& c : cases) {
    TDeviceParams p = UniversalRecord();
    c.Change(p);
    // Settings() is called once per case, and each call also sets the application language again.
    const ProtocolContent content = BuildProtocolContent(p, DeviceKind::Universal, Settings());
    EXPECT_EQ(ValueOf(content, c.Label), c.Value) << c.Name;
  }
}

// Only the row count is compared. A serial of 0 must remove its row rather than leave an empty
// one, so every later row moves up one index. Tests below that index Rows directly, such as
// Rows[8], depend on the serial row being present.
TEST(ProtocolContent, SerialRowMissingMovesTheRowsUp)
{
  TDeviceParams p = UniversalRecord();
  const std::size_t with = BuildProtocolContent(p, DeviceKind::Universal, Settings()).Rows.size();
  p.SerialNo = 0;
  EXPECT_EQ(BuildProtocolContent(p, DeviceKind::Universal, Settings()).Rows.size(), with - 1);
}

TEST(ProtocolContent, FahrenheitRange)
{
  ProtocolSettings s = Settings();
  s.Unit = TempUnit::Fahrenheit;
  // The fixture's range end of 100 °C is expected converted as 100 × 9 / 5 + 32 = 212, printed
  // with the German decimal comma.
  EXPECT_EQ(ValueOf(BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, s), "Messbereichsende"), "212,0 °F");
}

TEST(ProtocolContent, DocumentInfoAndTitles)
{
  // Title stays fixed per language, while Info.Title appends " - " and the tag only when a tag
  // exists. The subject is built from the device name and s.FileName.
  const struct {
    const char* Language;
    const char* Tag;
    const char* Title;
    const char* InfoTitle;
  } cases[] = {
      {"de", "TT-101", "Protokoll der Programmierung", "Protokoll der Programmierung - TT-101"},
      {"de", "", "Protokoll der Programmierung", "Protokoll der Programmierung"},
      {"en", "TT-101", "Protocol of Programming", "Protocol of Programming - TT-101"},
      {"fr", "TT-101", "Protocole de configuration", "Protocole de configuration - TT-101"},
  };
  for (const auto& c : cases) {
    TDeviceParams p = UniversalRecord();
    p.MessStelle.assign(c.Tag);
    ProtocolSettings s = Settings(c.Language);
    s.FileName = "tank1.dat";
    const ProtocolContent content = BuildProtocolContent(p, DeviceKind::Universal, s);
    EXPECT_EQ(content.Title, c.Title) << c.Language;
    EXPECT_EQ(content.Info.Title, c.InfoTitle) << c.Language;
    EXPECT_EQ(content.Info.Author, "Parmix");
    EXPECT_EQ(content.Info.Creator, "Parmix Version 3.4.0");
    EXPECT_EQ(content.Info.Subject, "Parmix :: VEXA-K730-Uni - tank1.dat");
    // Settings() fixes the date as {7, 3, 2013}, and it is expected as day.month.year whatever the
    // language.
    EXPECT_EQ(content.Date, "07.03.2013") << "day.month.year in every language";
  }
  // Puts the localizer back to German after the last case, which was French, so later tests that
  // expect German labels are not affected by this one.
  Settings("de");
}

TEST(ProtocolContent, CharacteristicPage)
{
  for (const bool millivolt : {true, false}) {
    // CharacteristicRecord(12, …) fills points 0 to 11 with temperature i × 10 and value 100 +
    // 3.85 × i; the remaining points get the filler {0, 3.0e38}.
    const ProtocolContent c = BuildProtocolContent(CharacteristicRecord(12, millivolt), DeviceKind::Universal, Settings());
    ASSERT_TRUE(c.Characteristic.has_value());
    const auto& rows = c.Characteristic->Rows;
    // Seven header rows (tag, date, text, unit, column heading and others) come first, followed by
    // one row for each of the 21 point slots.
    ASSERT_EQ(rows.size(), 7U + 21U);
    EXPECT_EQ(c.Characteristic->Title, "Eingebbare Kennlinie");
    EXPECT_EQ(rows[0].Value, "TT-101");
    EXPECT_EQ(rows[1].Value, "07.03.2013");
    // rfind(…, 0) == 0 is a prefix test: KlText got only the 8 bytes of "Kessel 3" with no
    // terminator, and the rest of the field is printed as stored.
    EXPECT_EQ(rows[3].Value.rfind("Kessel 3", 0), 0U) << "as stored, blanks kept";
    EXPECT_EQ(rows[4].Value, millivolt ? "mV" : "Ohm");
    EXPECT_EQ(rows[6].Value, millivolt ? "Eingangswert [mV]" : "Eingangswert [Ohm]");
    // Point 0 is 100 and point 1 is 100 + 3.85. In mV they are expected with three decimals
    // ("100,000", "103,850"); in Ohm with one ("100,0", "103,8").
    EXPECT_EQ(rows[7].Value, millivolt ? "100,000" : "100,0");
    EXPECT_EQ(rows[8].Value, millivolt ? "103,850" : "103,8");
    EXPECT_EQ(rows[8].Temperature, "10");
    // The loop starts at 7 + 12 = 19, the first row whose point carries the filler, and expects
    // every field of those rows to be empty.
    for (std::size_t i = 7 + 12; i < rows.size(); ++i)
      EXPECT_EQ(rows[i], CharacteristicPageContent::Row{}) << "point " << i - 7 << " has no data";
  }
}

TEST(ProtocolContent, NoSecondPageWithoutCharacteristicAndNeverForPt)
{
  EXPECT_FALSE(BuildProtocolContent(UniversalRecord(), DeviceKind::Universal, Settings()).Characteristic);
  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  // 30 is the sensor code CharacteristicRecord uses for the editable characteristic; for the Pt
  // kind it must still produce no second page.
  pt.Sensor = 30;
  EXPECT_FALSE(BuildProtocolContent(pt, DeviceKind::Pt, Settings()).Characteristic);
}

TEST(ProtocolContent, PtRowsLeaveOutTheUniversalOnes)
{
  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  // Each row of the universal window is rejected by its German label. The 2-wire connection is set
  // so the line-resistance row has a reason to appear and must still be left out.
  pt.Anschluss = 2; // 2-wire: the universal window would show the line resistance
  const ProtocolContent c = BuildProtocolContent(pt, DeviceKind::Pt, Settings());
  for (const ProtocolRow& row : c.Rows) {
    EXPECT_NE(row.Label, "Leitungswid. 2-Leiter");
    EXPECT_NE(row.Label, "Vergleichstemp. man");
    EXPECT_NE(row.Label, "Ausgangsbereich");
  }
  EXPECT_TRUE(c.PcNote.empty());
}

TEST(ProtocolContent, NonFiniteValuesNeverPrintNanOrInf)
{
  TDeviceParams p = UniversalRecord();
  // Covers NaN in the range start, infinity in the range end and NaN in point 0's value, each of
  // which must come out without the words "nan" or "inf".
  p.MbAnfang = std::nanf("");
  p.MbEnde = INFINITY;
  p.Sensor = 30;
  p.KlPunkte[0] = {0, std::nanf("")};
  const ProtocolContent c = BuildProtocolContent(p, DeviceKind::Universal, Settings());
  for (const ProtocolRow& row : c.Rows) {
    EXPECT_EQ(row.Value.find("nan"), std::string::npos) << row.Label;
    EXPECT_EQ(row.Value.find("inf"), std::string::npos) << row.Label;
  }
  ASSERT_TRUE(c.Characteristic);
  // Row 7 is point 0 of the characteristic, and its NaN value is expected as an empty cell.
  EXPECT_EQ(c.Characteristic->Rows[7].Value, "");
}

TEST(ProtocolContent, FooterOnlyWithCompanyText)
{
  // With no company text there is no footer at all, even when contacts exist. The contacts split
  // on '|' and empty fields are skipped, so "Street 1||Town|" gives two fields, and eleven fields
  // are cut to ten.
  EXPECT_EQ(ProtocolFooter("", "a|b"), "");
  EXPECT_EQ(ProtocolFooter("Korvath", ""), "Korvath");
  EXPECT_EQ(ProtocolFooter("Korvath", "Street 1||Town|"), "Korvath, Street 1, Town");
  EXPECT_EQ(ProtocolFooter("K", "1|2|3|4|5|6|7|8|9|10|11"), "K, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10") << "ten fields at most";
}

} // namespace
} // namespace parmix::test

namespace parmix::test {
namespace {

// Typed numbers print as entered, in the language's decimal sign: never rounded to one decimal.
TEST(ProtocolContent, TypedValuesAsEntered)
{
  // Each case gives a 2-wire line resistance and a manual cold-junction temperature, both stored
  // as floats, together with the text each must print.
  const struct {
    const char* Language;
    TempUnit Unit;
    float Ofs2Wire;
    float ManTempCelsius;
    const char* Resistance;
    const char* Temperature;
  } cases[] = {
      {"de", TempUnit::Celsius, 1.25F, 22.5F, "1,25 Ohm", "22,5 °C"},
      {"en", TempUnit::Celsius, 1.25F, 22.5F, "1.25 Ohm", "22.5 °C"},
      {"fr", TempUnit::Celsius, 1.25F, 22.5F, "1,25 Ohm", "22,5 °C"},
      {"de", TempUnit::Celsius, 2.0F, -3.0F, "2 Ohm", "-3 °C"},
      {"de", TempUnit::Celsius, 0.1F, 0.05F, "0,1 Ohm", "0,05 °C"},
      {"de", TempUnit::Fahrenheit, 1.25F, static_cast<float>((77.5 - 32.0) * 5.0 / 9.0), "1,25 Ohm", "77,5 °F"},
  };
  for (const auto& c : cases) {
    ProtocolSettings s = Settings(c.Language);
    // This overrides the separator Settings() picked, which is '.' for everything but "de".
    // DecimalSeparatorOfLanguage must give ',' for "fr" for the French case to expect "1,25".
    s.DecimalSeparator = DecimalSeparatorOfLanguage(c.Language);
    s.Unit = c.Unit;
    TDeviceParams resistance = UniversalRecord();
    resistance.Sensor = 0;
    resistance.Anschluss = 2;
    resistance.Ofs2Wire = c.Ofs2Wire;
    const ProtocolContent r = BuildProtocolContent(resistance, DeviceKind::Universal, s);
    // Row 8 is the line resistance for a 2-wire Pt 100 (sensor 0, connection 2) and the manual
    // cold junction for a thermocouple (sensor 4, connection 3). This index holds only while the
    // serial and firmware rows above are present.
    EXPECT_EQ(r.Rows[8].Value, c.Resistance) << c.Language << " " << r.Rows[8].Label;
    TDeviceParams thermocouple = UniversalRecord();
    thermocouple.Sensor = 4;
    thermocouple.Anschluss = 3;
    thermocouple.MbEnde = 1000;
    thermocouple.ManTemp = c.ManTempCelsius;
    const ProtocolContent t = BuildProtocolContent(thermocouple, DeviceKind::Universal, s);
    EXPECT_EQ(t.Rows[8].Value, c.Temperature) << c.Language << " " << t.Rows[8].Label;
  }
  Settings("de");
}

// A never-tagged device holds blanks: it gets the line to fill in, and the title no dangling " - ".
TEST(ProtocolContent, BlankTagGetsTheFillInLine)
{
  // The same fill-in line of 29 underscores that ConditionalRows expects for an empty tag.
  const std::string line(29, '_');
  // Text made only of blanks or tabs counts as no tag. " TT 1 " is trimmed at both ends but keeps
  // its inner blank, both in the row and in the title.
  const struct {
    const char* Stored;
    std::string Row;
    const char* Title;
  } cases[] = {
      {"", line, "Protokoll der Programmierung"},
      {" ", line, "Protokoll der Programmierung"},
      {"   \t ", line, "Protokoll der Programmierung"},
      {" TT 1 ", "TT 1", "Protokoll der Programmierung - TT 1"},
  };
  for (const auto& c : cases) {
    TDeviceParams p = UniversalRecord();
    p.MessStelle.assign(c.Stored);
    const ProtocolContent content = BuildProtocolContent(p, DeviceKind::Universal, Settings());
    EXPECT_EQ(content.Rows[0].Value, c.Row) << "\"" << c.Stored << "\"";
    EXPECT_EQ(content.Info.Title, c.Title) << "\"" << c.Stored << "\"";
  }
}

// The second page follows the first page's unit and names it, and every caption is translated.
TEST(ProtocolContent, CharacteristicPageUnitAndCaptions)
{
  const struct {
    const char* Language;
    TempUnit Unit;
    const char* Date;
    const char* Heading;
    // Point 1 lies at 10 °C, which is 10 × 9 / 5 + 32 = 50 in Fahrenheit.
    const char* Second; // the point at 10 °C
  } cases[] = {
      {"de", TempUnit::Celsius, "Datum", "Temperatur [°C]", "10"},
      {"de", TempUnit::Fahrenheit, "Datum", "Temperatur [°F]", "50"},
      {"en", TempUnit::Fahrenheit, "Date", "Temperature [°F]", "50"},
      {"fr", TempUnit::Celsius, "Date", "Température [°C]", "10"},
  };
  for (const auto& c : cases) {
    ProtocolSettings s = Settings(c.Language);
    s.Unit = c.Unit;
    const ProtocolContent content = BuildProtocolContent(CharacteristicRecord(12, false), DeviceKind::Universal, s);
    ASSERT_TRUE(content.Characteristic.has_value());
    const auto& rows = content.Characteristic->Rows;
    // Row 1 carries the translated date caption. Row 6 holds the column headings, whose
    // Temperature cell names the unit.
    EXPECT_EQ(rows[1].Label, c.Date) << c.Language;
    EXPECT_EQ(rows[6].Temperature, c.Heading) << c.Language;
    EXPECT_EQ(rows[8].Temperature, c.Second) << c.Language;
  }
  Settings("de");
}

} // namespace
} // namespace parmix::test

namespace parmix::test {
namespace {

// Where the configuration came from, its mode, and when and by what the protocol was made, in each
// language; the page numbers.
TEST(ProtocolContent, ProvenanceAndPageNumbers)
{
  // The read is dated 06.03.2013 09:05. The serial is then set on the origin only, so the
  // provenance must print the origin's 00100001 and not the record's 4711.
  ConfigurationOrigin device = OriginOfDeviceRead(UniversalRecord(), {6, 3, 2013, 9, 5});
  device.SerialNo = 100001;
  ConfigurationOrigin file;
  file.From = ConfigurationOrigin::Source::File;
  file.FileName = "tank1.dat";
  // Covers a device read in PC mode and in DIP mode, a file in French, and a default-constructed
  // origin, which prints as a newly created record.
  const struct {
    const char* Language;
    ConfigurationOrigin Origin;
    bool Dip;
    std::vector<std::string> Lines;
    const char* PageTwoOfThree;
  } cases[] = {
      {"de", device, false,
       {"Aus dem Gerät gelesen (Seriennummer 00100001) am 06.03.2013 09:05", "Modus: PC-Einstellungen",
        "Erstellt am 07.03.2013 14:30 mit Parmix Version 3.4.0"},
       "Seite 2 von 3"},
      {"en", device, true,
       {"Read from the device (serial number 00100001) on 06.03.2013 09:05",
        "Mode: DIP switches, the switches determine the settings", "Created on 07.03.2013 14:30 with Parmix Version 3.4.0"},
       "Page 2 of 3"},
      {"fr", file, false,
       {"Du fichier tank1.dat", "Mode : réglages PC", "Établi le 07.03.2013 14:30 avec Parmix Version 3.4.0"},
       "Page 2 sur 3"},
      {"de", {}, true,
       {"Neu erstellt, weder aus einem Gerät gelesen noch aus einer Datei",
        "Modus: DIP-Schalter, die Schalter bestimmen die Einstellungen",
        "Erstellt am 07.03.2013 14:30 mit Parmix Version 3.4.0"},
       "Seite 2 von 3"},
  };
  for (const auto& c : cases) {
    ProtocolSettings s = Settings(c.Language);
    // The time set here shows only in the provenance's "created" line; content.Date keeps just the
    // day.
    s.Date = {7, 3, 2013, 14, 30};
    s.Origin = c.Origin;
    TDeviceParams p = UniversalRecord();
    // PcMode 0 is expected to print the DIP-switch mode line and 1 the PC-settings line.
    p.PcMode = c.Dip ? 0 : 1;
    const ProtocolContent content = BuildProtocolContent(p, DeviceKind::Universal, s);
    EXPECT_EQ(content.Provenance, c.Lines) << c.Language;
    EXPECT_EQ(PageNumberText(content, 2, 3), c.PageTwoOfThree) << c.Language;
    EXPECT_EQ(content.Date, "07.03.2013") << "the signature line's date has no time";
  }
  Settings("de");
}

// Tags and texts print as text: control characters as U+FFFD, a character cut off at the stored
// byte limit as U+FFFD, every other character as it is.
TEST(ProtocolContent, TagsPrintAsTextWhateverTheyHold)
{
  // The UTF-8 bytes of U+FFFD, the replacement character named in the comment above.
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    const char* Name;
    std::string Stored;
    std::string Printed;
  } cases[] = {
      {"control inside", "TT\x01" "1\t2", "TT" + fffd + "1" + fffd + "2"},
      {"escape and DEL", "A\x1B" "B\x7F" "C", "A" + fffd + "B" + fffd + "C"},
      {"C1 control", "A\xC2\x85" "B", "A" + fffd + "B"},
      {"Unicode", "\xCE\xA9 \xC2\xB5\xC3\xBC \xE2\x82\xAC \xE4\xB8\xAD", "\xCE\xA9 \xC2\xB5\xC3\xBC \xE2\x82\xAC \xE4\xB8\xAD"},
      {"cut at the byte limit", "Temp\xC3\xA9rature \xE2\x82", "Temp\xC3\xA9rature " + fffd},
      {"cut lead byte", "Ofen \xC3", "Ofen " + fffd},
      {"Windows-1252", "K\xFChler", "K\xC3\xBChler"},
  };
  for (const auto& c : cases) {
    TDeviceParams p = UniversalRecord();
    // Length and Chars are written directly, not through assign, so the exact bytes, including
    // control and cut sequences, reach the builder as they would from a device or file.
    p.MessStelle.Length = static_cast<std::uint8_t>(c.Stored.size());
    std::copy(c.Stored.begin(), c.Stored.end(), p.MessStelle.Chars.begin());
    const ProtocolContent content = BuildProtocolContent(p, DeviceKind::Universal, Settings());
    EXPECT_EQ(content.Rows[0].Value, c.Printed) << c.Name;
    // The document title must carry the same cleaned text as the row.
    EXPECT_EQ(content.Info.Title, "Protokoll der Programmierung - " + c.Printed) << c.Name;
  }
}

} // namespace
} // namespace parmix::test
