/*
 * Checks the labelled rows ProtocolRows builds from a parameter set for one device kind: labels,
 * number and unit formats, and rows that appear only for some values. Labels follow AppLocalizer's
 * language, while ProtocolOptions set the language, temperature unit and decimal separator of
 * values. The fixture sets German before and after each test because one test switches to English.
 * ValueOf returns the first row with a label, or a marker naming the missing label so a failure
 * message shows it; HasRow checks rows that may be left out.
 */
#include "reports/ProtocolTable.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

class ProtocolTable : public ::testing::Test {
protected:
  void SetUp() override { AppLocalizer().SetLanguage("de"); }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  static std::string ValueOf(const std::vector<ProtocolRow>& rows, const std::string& label)
  {
    for (const ProtocolRow& r : rows)
      if (r.Label == label)
        return r.Value;
    return "<no row " + label + ">";
  }
  static bool HasRow(const std::vector<ProtocolRow>& rows, const std::string& label)
  {
    for (const ProtocolRow& r : rows)
      if (r.Label == label)
        return true;
    return false;
  }
};

} // namespace

TEST_F(ProtocolTable, UniversalDefaultsInGerman)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.MessStelle.assign("");
  const auto rows = ProtocolRows(p, DeviceKind::Universal, {});
  // With empty tag text, the first row's value is a run of 29 underscores.
  EXPECT_EQ(rows[0].Value, std::string(29, '_'));
  EXPECT_EQ(ValueOf(rows, "Gerät"), "Temp./Univ.-Messumformer VEXA-K730-Uni");
  EXPECT_EQ(ValueOf(rows, "Firmware"), ""); // 0x9999: no firmware known
  EXPECT_FALSE(HasRow(rows, "Seriennummer"));  // serial number 0 has no row
  EXPECT_EQ(ValueOf(rows, "Sensor"), "Pt 100");
  EXPECT_EQ(ValueOf(rows, "Kompensation"), "4-Leiter");
  // Default options give German values a comma as the decimal separator.
  EXPECT_EQ(ValueOf(rows, "Messbereichsanfang"), "0,0 °C");
  EXPECT_EQ(ValueOf(rows, "Messbereichsende"), "100,0 °C");
  EXPECT_EQ(ValueOf(rows, "Ausgang"), "0 ... 20 mA");
  EXPECT_EQ(ValueOf(rows, "Kennlinie"), "steigend");
  EXPECT_EQ(ValueOf(rows, "bei Fehler"), "22 mA; aufsteuernd");
}

TEST_F(ProtocolTable, UniversalOptionalRowsAndUnits)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.Firmware = 0x0213;
  p.SerialNo = 4711;
  p.Sensor = 0;
  p.Anschluss = 2; // 2-wire shows the line resistance
  p.Ofs2Wire = 1.25F;
  p.Ausgang = 8;
  p.OutAnfang = 2.0F;
  p.OutEnde = 8.0F;
  auto rows = ProtocolRows(p, DeviceKind::Universal, {});
  // Firmware 0x0213 prints as "02.1.3", and the serial is padded to eight digits.
  EXPECT_EQ(ValueOf(rows, "Firmware"), "Version 02.1.3");
  EXPECT_EQ(ValueOf(rows, "Seriennummer"), "00004711");
  // Anschluss 2 adds this row, and Ofs2Wire prints with two decimals.
  EXPECT_EQ(ValueOf(rows, "Leitungswid. 2-Leiter"), "1,25 Ohm"); // as entered
  EXPECT_EQ(ValueOf(rows, "Ausgangsbereich"), "2,0 V bis 8,0 V");
  p.Firmware = 0x01F0; // below 0x200 the adjustable output counts as 0 ... 20 mA
  rows = ProtocolRows(p, DeviceKind::Universal, {});
  EXPECT_FALSE(HasRow(rows, "Ausgangsbereich"));
  EXPECT_EQ(ValueOf(rows, "Ausgang"), "0 ... 20 mA");

  // Under the Fahrenheit option only sensor 4 ends in °F; sensors 5 to 8 keep their own units.
  const struct { std::uint8_t sensor; const char* unit; } units[] = {{5, " Ohm"}, {6, " mV"}, {7, " mV"}, {8, " %"}, {4, " °F"}};
  // Firmware goes back to 0x0213 so the checks below do not run under the 0x01F0 case.
  p.Firmware = 0x0213;
  for (const auto& u : units) {
    p.Sensor = u.sensor;
    ProtocolOptions options;
    options.Unit = TempUnit::Fahrenheit;
    const std::string end = ValueOf(ProtocolRows(p, DeviceKind::Universal, options), "Messbereichsende");
    EXPECT_TRUE(end.ends_with(u.unit)) << end;
  }
}

TEST_F(ProtocolTable, PtInEnglishWithDipBlock)
{
  AppLocalizer().SetLanguage("en");
  TDeviceParams p = DefaultParams(DeviceKind::Pt);
  // With PcMode 0 the rows take the Dip fields: the range begin shows DipMbAnfang as "-50.0 °C".
  p.PcMode = 0;
  p.DipSensor = 9;
  p.DipAnschluss = 1;
  p.DipMbAnfang = -50.0F;
  p.DipMbEnde = 150.0F;
  p.DipAusgang = 3;
  p.DipFehler = 1;
  ProtocolOptions options;
  // Options switch the value language and separator to '.', matching the English labels set above.
  options.Language = "en";
  options.DecimalSeparator = '.';
  const auto rows = ProtocolRows(p, DeviceKind::Pt, options);
  EXPECT_EQ(ValueOf(rows, "Device"), "Pt Temp. Transmitter VEXA-K732-Pt");
  EXPECT_EQ(ValueOf(rows, "Firmware"), ""); // firmware 0
  EXPECT_EQ(ValueOf(rows, "Sensor"), "Pt 200    (Tc 3850)");
  EXPECT_EQ(ValueOf(rows, "Compensation"), "3-wire");
  EXPECT_EQ(ValueOf(rows, "Begin of measuring range"), "-50.0 °C");
  EXPECT_EQ(ValueOf(rows, "Output"), "0 ... 5 V");
  EXPECT_EQ(ValueOf(rows, "On Error"), "0 V");
}
