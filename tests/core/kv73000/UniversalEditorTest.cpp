/*
 * Drives UniversalEditor through its public edits and checks both the record it writes and the
 * UniversalView it builds for the window. The fixture binds the editor to one TDeviceParams record
 * and two change flags, so each edit can be checked through params, dataChanged and deviceChanged
 * directly. Start resets the record to the device defaults, and ShowData or the document's read
 * events bring a record into the view. Sensors are picked by their shown text, as a user does, so
 * list order can change without breaking a test. The global language is set to German before and
 * after each test.
 */
#include "i18n/Localizer.h"
#include "kv73000/CharacteristicEditor.h"
#include "sensors/UniversalSensorTable.h"
#include "kv73000/UniversalEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace parmix;

namespace {

class UniversalEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    AppLocalizer().SetLanguage("de");
    editor.Start();
  }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // The list position of a text, as a user finds an item by its name.
  static int PositionOf(const ListView& list, const std::string& text)
  {
    const auto it = std::find(list.Items.begin(), list.Items.end(), text);
    // Gives -1 when the text is not in the list, which Select turns into a failed assertion naming
    // the sensor.
    return it == list.Items.end() ? -1 : static_cast<int>(it - list.Items.begin());
  }
  void Select(const std::string& sensor)
  {
    const int position = PositionOf(editor.View().Sensors, sensor);
    // An ASSERT inside a helper returns only from the helper; the failure is recorded and the
    // calling test goes on.
    ASSERT_GE(position, 0) << sensor;
    editor.SelectSensor(position);
  }
  std::string SelectedText(const ListView& list) const
  {
    return list.Selected >= 0 ? list.Items[static_cast<std::size_t>(list.Selected)] : std::string("<none>");
  }
  void ClearFlags() { dataChanged = deviceChanged = false; }

  TDeviceParams params;
  // Both flags start true; tests that check them call ClearFlags or Start first.
  bool dataChanged = true;
  bool deviceChanged = true;
  // Declared after params and the flags, so those members are built before the editor that writes
  // through them.
  UniversalEditor editor{params, dataChanged, deviceChanged};
};

} // namespace

TEST_F(UniversalEditorTest, StartShowsTheDefaultRecord)
{
  params.Sensor = 4;
  params.MbAnfang = 300;
  editor.Start();
  const UniversalView v = editor.View();
  // Start replaced the sensor and range set above with the universal-device defaults.
  EXPECT_EQ(params, DefaultParams(DeviceKind::Universal));
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K730-Uni :: Korvath Instruments");
  EXPECT_EQ(v.Heading, "Temp./Univ.-Messumformer VEXA-K730-Uni");
  EXPECT_EQ(v.Sensors.Items.size(), 31U);
  EXPECT_EQ(SelectedText(v.Sensors), "Pt 100");
  EXPECT_EQ(v.ConnectionLabel, "Anschluss");
  EXPECT_EQ(v.Connections, (ListView{{"4-Leiter", "3-Leiter", "2-Leiter"}, 0}));
  EXPECT_EQ(v.RangeBegin, (NumberFieldView{0, -200, 840, false}));
  EXPECT_EQ(v.RangeEnd, (NumberFieldView{100, -190, 850, false}));
  EXPECT_EQ(v.RangeUnit, "°C");
  EXPECT_FALSE(v.SpanErrorVisible);
  // The span text is built even while it is hidden.
  EXPECT_EQ(v.SpanErrorText, "min. Spanne = 10 °C !");
  EXPECT_EQ(v.Outputs.Items.size(), 10U);
  EXPECT_EQ(v.Outputs.Items[9], "Stromausgang einstellbar");
  EXPECT_EQ(v.Outputs.Selected, 0);
  EXPECT_EQ(v.Characteristics, (ListView{{"steigend", "fallend"}, 0}));
  EXPECT_EQ(v.ErrorModes, (ListView{{"22 mA; aufsteuernd", "0 mA", "0 mA; absteuernd", "20 mA"}, 0}));
  EXPECT_FALSE(v.OutRangeVisible);
  // Numbers are shown with the German decimal comma.
  EXPECT_EQ(v.Ofs2WireText, "0,0");
  EXPECT_EQ(v.ManTempText, "0,0");
  EXPECT_EQ(v.Tag, "");
  EXPECT_EQ(v.WiringPicture, "IDB_4POL");
  EXPECT_EQ(v.DipWord, 0U);
  EXPECT_FALSE(v.PCLabelVisible);
  EXPECT_TRUE(v.SaveAllowed);
  EXPECT_FALSE(v.AskSave);
  EXPECT_FALSE(v.AskTransmit);
  EXPECT_TRUE(v.Diagram.LineDrawn);
}

// What the selected sensor implies, by firmware, sensor and temperature unit.
TEST_F(UniversalEditorTest, SensorChangeByFirmwareAndUnit)
{
  struct Case {
    std::uint16_t firmware;
    TempUnit unit;
    std::string sensor;
    std::size_t listSize;
    std::string connectionLabel;
    std::vector<std::string> connections;
    std::string unitLabel;
    RangeLimits limits; // begin min/max, end min/max (MinSpan unused)
    std::string spanText;
    bool tableButton, teachInButton;
    std::uint8_t code, anschluss;
    const char* wiring;
  };
  const TempUnit C = TempUnit::Celsius;
  const TempUnit F = TempUnit::Fahrenheit;
  const std::vector<std::string> wires{"4-Leiter", "3-Leiter", "2-Leiter"};
  const std::vector<std::string> junctions{"intern", "extern", "aus", "manuell"};
  // Firmware 0x0150 narrows the Pt 100 limits and raises its minimum span from 10 to 50 °C, and
  // firmware 0x0200 offers 16 sensors instead of 31. Fahrenheit limits are the Celsius ones
  // converted: -200 °C becomes -328 °F and a 10 °C span becomes 18 °F, while mV and Ohm stay
  // unchanged. A single shown connection is stored as its wire code (3 for the potentiometer, 2
  // for the mV input), not as list position 0.
  const std::vector<Case> cases{
      {0x9999, C, "Pt 100", 31, "Anschluss", wires, "°C", {-200, 840, -190, 850, 0}, "min. Spanne = 10 °C !", false,
       false, 0, 0, "IDB_4POL"},
      {0x9999, F, "Pt 100", 31, "Anschluss", wires, "°F", {-328, 1544, -310, 1562, 0}, "min. Spanne = 18 °F !",
       false, false, 0, 0, "IDB_4POL"},
      {0x0150, C, "Pt 100", 31, "Anschluss", wires, "°C", {-200, 800, -150, 850, 0}, "min. Spanne = 50 °C !", false,
       false, 0, 0, "IDB_4POL"},
      {0x0150, F, "Ni 1000", 31, "Anschluss", wires, "°F", {-76, 392, 14, 482, 0}, "min. Spanne = 90 °F !", false,
       false, 13, 0, "IDB_4POL"},
      {0x0200, C, "Thermoelement Typ K", 16, "Kompensation", junctions, "°C", {-270, 1322, -220, 1372, 0},
       "min. Spanne = 50 °C !", false, false, 4, 0, "IDB_TC_INT"},
      {0x9999, C, "Potentiometer", 31, "Anschluss", {"3-Leiter"}, "%", {0, 90, 10, 100, 0}, "min. Spanne = 10 % !",
       false, true, 8, 3, "IDB_POTI"},
      {0x9999, F, "mV-Eingang ±100 mV (min. Spanne 5 mV)", 31, "Anschluss", {"2-Leiter"}, "mV",
       {-100, 95, -95, 100, 0}, "min. Spanne = 5 mV !", false, true, 6, 2, "IDB_MVINP"},
      {0x9999, F, "Widerstand 0...5 kOhm", 31, "Anschluss", wires, "Ohm", {0, 4900, 100, 5000, 0},
       "min. Spanne = 100 Ohm !", false, true, 5, 0, "IDB_4POL"},
      {0x9999, C, "Eingebbare Kennlinie", 31, "Anschluss", wires, "°C", {-1000, 975, -975, 1000, 0},
       "min. Spanne = 25 °C !", true, false, 30, 0, "IDB_4POL"},
      {0x0150, C, "KTY21-5, KTY23-5", 31, "Anschluss", wires, "°C", {-50, 100, 0, 150, 0}, "min. Spanne = 50 °C !",
       false, false, 25, 0, "IDB_4POL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor + " firmware " + std::to_string(c.firmware));
    // The firmware is set after Start's reset and applied through ShowData, because the sensor
    // list depends on the firmware in the record.
    editor.Start();
    params.Firmware = c.firmware;
    editor.ShowData();
    editor.SetTempUnit(c.unit);
    // The flags are cleared after setup so that the checks below see only the sensor selection.
    ClearFlags();
    Select(c.sensor);
    const UniversalView v = editor.View();
    EXPECT_EQ(v.Sensors.Items.size(), c.listSize);
    EXPECT_EQ(SelectedText(v.Sensors), c.sensor);
    EXPECT_EQ(v.ConnectionLabel, c.connectionLabel);
    EXPECT_EQ(v.Connections.Items, c.connections);
    EXPECT_EQ(v.Connections.Selected, 0);
    EXPECT_EQ(v.RangeUnit, c.unitLabel);
    EXPECT_FLOAT_EQ(v.RangeBegin.Min, c.limits.BeginMin);
    EXPECT_FLOAT_EQ(v.RangeBegin.Max, c.limits.BeginMax);
    EXPECT_FLOAT_EQ(v.RangeEnd.Min, c.limits.EndMin);
    EXPECT_FLOAT_EQ(v.RangeEnd.Max, c.limits.EndMax);
    EXPECT_EQ(v.SpanErrorText, c.spanText);
    EXPECT_EQ(v.TableButtonVisible, c.tableButton);
    EXPECT_EQ(v.TeachInButtonVisible, c.teachInButton);
    EXPECT_EQ(params.Sensor, c.code);
    EXPECT_EQ(params.Anschluss, c.anschluss);
    EXPECT_EQ(v.WiringPicture, c.wiring);
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(deviceChanged);
  }
}

TEST_F(UniversalEditorTest, ConnectionIsKeptWhereTheNewListHasIt)
{
  // Position 2 of the default Pt 100 list is 2-wire, which shows the line-resistance field.
  editor.SelectConnection(2);
  EXPECT_EQ(params.Anschluss, 2);
  UniversalView v = editor.View();
  EXPECT_EQ(v.WiringPicture, "IDB_2POL");
  EXPECT_TRUE(v.Ofs2WireVisible);
  EXPECT_FALSE(v.ManTempVisible);

  Select("Thermoelement Typ K");
  // The compensation list also has a position 2, so the position is kept even though it now means
  // a different connection.
  EXPECT_EQ(editor.View().Connections.Selected, 2); // "aus"
  EXPECT_EQ(params.Anschluss, 2);

  editor.SelectConnection(1);
  v = editor.View();
  EXPECT_EQ(v.WiringPicture, "IDB_TC_EXT");
  EXPECT_FALSE(v.Ofs2WireVisible);
  EXPECT_FALSE(v.ManTempVisible);

  editor.SelectConnection(3);
  v = editor.View();
  EXPECT_EQ(params.Anschluss, 3);
  EXPECT_EQ(v.WiringPicture, "IDB_TC_INT");
  EXPECT_TRUE(v.ManTempVisible);
  EXPECT_EQ(v.DipWord, kNoDipWord); // the manual cold junction needs PC mode

  Select("Pt 1000"); // no fourth connection: back to 4-wire
  EXPECT_EQ(editor.View().Connections.Selected, 0);
  EXPECT_EQ(params.Anschluss, 0);

  editor.SelectConnection(3); // not in the list: nothing happens
  EXPECT_EQ(params.Anschluss, 0);
}

TEST_F(UniversalEditorTest, RangeValuesAreClampedIntoTheSensorLimits)
{
  // Out-of-limit values are clamped to the Pt 100 limits -200 and 850 rather than rejected.
  editor.SetRangeBegin(-500);
  editor.SetRangeEnd(5000);
  EXPECT_FLOAT_EQ(params.MbAnfang, -200);
  EXPECT_FLOAT_EQ(params.MbEnde, 850);
  EXPECT_FLOAT_EQ(editor.View().RangeBegin.Value, -200);

  Select("KT210, KT230, KTY21-6, KTY23-6"); // -50 ... 150, span 25
  UniversalView v = editor.View();
  // The -200...850 range from above is pulled into the new sensor's -50...150 in both the view and
  // the record.
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, -50);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 150);
  EXPECT_FLOAT_EQ(params.MbAnfang, -50);
  EXPECT_FLOAT_EQ(params.MbEnde, 150);

  editor.SetRangeBegin(140); // above begin max 125
  // 125 is the end maximum 150 minus the minimum span 25, as with Pt 100, where 840 = 850 - 10.
  EXPECT_FLOAT_EQ(params.MbAnfang, 125);
}

TEST_F(UniversalEditorTest, SpanCheckBlocksSaving)
{
  struct Case {
    std::string sensor;
    TempUnit unit;
    float begin, end; // shown values
    bool spanError;
  };
  // The end must exceed the begin by at least the minimum span. 0...10 °C passes and 0...9.9
  // fails. In Fahrenheit the 10 °C minimum is 18 °F, so 32...50 passes and 32...49 fails, and the
  // falling range 100...0 fails too. The 50 mV minimum of the ±1000 mV input stays in mV under
  // Fahrenheit, so -25...24 (a span of 49) fails.
  const std::vector<Case> cases{
      {"Pt 100", TempUnit::Celsius, 0, 10, false},
      {"Pt 100", TempUnit::Celsius, 0, 9.9F, true},
      {"Pt 100", TempUnit::Fahrenheit, 32, 50, false},
      {"Pt 100", TempUnit::Fahrenheit, 32, 49, true},
      {"Pt 100", TempUnit::Celsius, 100, 0, true},
      {"Potentiometer", TempUnit::Celsius, 40, 50, false},
      {"Potentiometer", TempUnit::Celsius, 40, 49.5F, true},
      {"mV-Eingang ±1000 mV (min. Spanne 50 mV)", TempUnit::Fahrenheit, -25, 24, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor + " " + std::to_string(c.begin) + " ... " + std::to_string(c.end));
    editor.Start();
    editor.SetTempUnit(c.unit);
    Select(c.sensor);
    editor.SetRangeBegin(c.begin);
    editor.SetRangeEnd(c.end);
    const UniversalView v = editor.View();
    // One span error marks both range fields and blocks saving together.
    EXPECT_EQ(v.SpanErrorVisible, c.spanError);
    EXPECT_EQ(v.RangeBegin.Alert, c.spanError);
    EXPECT_EQ(v.RangeEnd.Alert, c.spanError);
    EXPECT_EQ(v.SaveAllowed, !c.spanError);
  }
}

TEST_F(UniversalEditorTest, FahrenheitIsShownWhileTheRecordKeepsCelsius)
{
  params.ManTemp = 20.0F;
  editor.ShowData();
  // The same 3-wire, output 1, 0...100 °C setup as in DipSwitchBlocks, so the same switch word is
  // expected below.
  editor.SelectConnection(1);
  editor.SetOutput(1);
  ClearFlags();

  editor.SetTempUnit(TempUnit::Fahrenheit);
  UniversalView v = editor.View();
  // 0 °C and 100 °C are shown as 32 °F and 212 °F, while the record keeps 0 and 100.
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, 32);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 212);
  EXPECT_EQ(v.RangeUnit, "°F");
  EXPECT_EQ(v.ManTempText, "68,0");
  EXPECT_EQ(v.ManTempUnit, "°F");
  EXPECT_EQ(v.Diagram.BeginText.Text, "32,0 °F");
  EXPECT_EQ(v.DipWord, 65544U); // the switches are looked up in °C
  EXPECT_FLOAT_EQ(params.MbAnfang, 0);
  EXPECT_FLOAT_EQ(params.MbEnde, 100);
  EXPECT_FALSE(dataChanged); // a unit switch edits nothing

  editor.SetRangeEnd(392);
  // 392 °F is stored as 200 °C, and the 50 °F typed for the manual temperature is stored as 10 °C.
  EXPECT_FLOAT_EQ(params.MbEnde, 200);
  editor.SetManTemp("50");
  EXPECT_FLOAT_EQ(params.ManTemp, 10);

  editor.SetTempUnit(TempUnit::Celsius);
  v = editor.View();
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 200);
  // Back in Celsius, the fields show the stored Celsius values.
  EXPECT_EQ(v.ManTempText, "10,0");
}

TEST_F(UniversalEditorTest, LanguageSwitchKeepsTheSelection)
{
  Select("Thermoelement Typ K");
  editor.SelectConnection(1);
  editor.SetOutput(9);
  editor.SetCharacteristic(1);
  editor.SetErrorMode(2);
  ClearFlags();
  const TDeviceParams before = params;

  AppLocalizer().SetLanguage("en");
  // The global localizer and the editor are both switched; the editor relabels its lists in the
  // new language and keeps each selection.
  editor.SetLanguage("en");
  UniversalView v = editor.View();
  EXPECT_EQ(SelectedText(v.Sensors), "Thermocouple Type K");
  EXPECT_EQ(v.ConnectionLabel, "Compensation");
  EXPECT_EQ(v.Connections, (ListView{{"internal", "external", "off", "manual"}, 1}));
  EXPECT_EQ(SelectedText(v.Outputs), "Adjustable current output");
  EXPECT_EQ(SelectedText(v.Characteristics), "falling");
  EXPECT_EQ(SelectedText(v.ErrorModes), "0 mA; downscale");
  EXPECT_EQ(v.Heading, "Temp./Univ. Transmitter VEXA-K730-Uni");

  AppLocalizer().SetLanguage("fr");
  editor.SetLanguage("fr");
  v = editor.View();
  EXPECT_EQ(SelectedText(v.Sensors), "Thermocouple typ K");
  EXPECT_EQ(SelectedText(v.Connections), "externe");
  // Relabelling edits nothing, so the record and both flags stay as they were.
  EXPECT_EQ(params, before);
  EXPECT_FALSE(dataChanged);
  EXPECT_FALSE(deviceChanged);
}

TEST_F(UniversalEditorTest, ErrorItemsByOutputAndFirmware)
{
  struct Case {
    std::uint16_t firmware;
    int output;
    std::size_t outputCount;
    std::vector<std::string> items;
    const char* outUnit;
  };
  // The error items follow the output: voltage outputs list volt values and current outputs list
  // mA values. Firmware 0x0150 offers 8 outputs and only the first two error items. Output 5 lists
  // 11, 2, 1.75 and 10 mA, which are the output-1 values 22, 4, 3.5 and 20 halved.
  const std::vector<Case> cases{
      {0x0201, 3, 10, {"5,5 V; aufsteuernd", "0 V", "0 V; absteuernd", "5 V"}, "V"},
      {0x0201, 1, 10, {"22 mA; aufsteuernd", "4 mA", "3,5 mA; absteuernd", "20 mA"}, "mA"},
      {0x0150, 1, 8, {"22 mA; aufsteuernd", "4 mA"}, "mA"},
      {0x0150, 7, 8, {"5,5 V; aufsteuernd", "1 V"}, "V"},
      {0x9999, 5, 10, {"11 mA; aufsteuernd", "2 mA", "1,75 mA; absteuernd", "10 mA"}, "mA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firmware) + " output " + std::to_string(c.output));
    params.Firmware = c.firmware;
    // DeviceRead makes the editor take the record's firmware, which decides the output and error
    // lists.
    editor.Document().DeviceRead();
    editor.SetOutput(c.output);
    const UniversalView v = editor.View();
    EXPECT_EQ(v.Outputs.Items.size(), c.outputCount);
    EXPECT_EQ(v.ErrorModes.Items, c.items);
    EXPECT_EQ(v.OutUnit, c.outUnit);
    EXPECT_EQ(params.Ausgang, c.output);
  }
}

TEST_F(UniversalEditorTest, OldFirmwareWithErrorBehaviourThreeLeavesNoErrorSelection)
{
  params.Firmware = 0x0150;
  params.Fehler = 3;
  params.Ausgang = 9; // an adjustable output this firmware does not have
  editor.Document().DeviceRead();
  const UniversalView v = editor.View();
  EXPECT_EQ(v.ErrorModes.Items.size(), 2U);
  // Fehler 3 has no item in a two-item list, so nothing is selected, the record keeps 3, and there
  // is no switch word.
  EXPECT_EQ(v.ErrorModes.Selected, -1);
  EXPECT_EQ(v.Outputs.Selected, 0);
  // Output 9 is beyond the 8-item list of this firmware, so the record falls back to the first
  // output.
  EXPECT_EQ(params.Ausgang, 0);
  EXPECT_EQ(params.Fehler, 3); // nothing was chosen
  EXPECT_EQ(v.DipWord, kNoDipWord);

  editor.SetOutput(9); // not in the list
  EXPECT_EQ(params.Ausgang, 0);
  editor.SetErrorMode(2);
  EXPECT_EQ(params.Fehler, 3);
}

TEST_F(UniversalEditorTest, AdjustableOutputRange)
{
  params.OutAnfang = 4.0F;
  params.OutEnde = 4.5F;
  editor.SetOutput(9);
  UniversalView v = editor.View();
  EXPECT_TRUE(v.OutRangeVisible);
  EXPECT_EQ(v.OutBegin, (NumberFieldView{4.0F, 0, 20, true}));
  EXPECT_EQ(v.OutEnd, (NumberFieldView{4.5F, 0, 20, true}));
  // 4.0...4.5 mA is under the 1 mA minimum output span, which blocks saving by itself while the
  // range span is fine.
  EXPECT_TRUE(v.SpanError1Visible);
  EXPECT_EQ(v.SpanError1Text, "min. Spanne = 1 mA");
  EXPECT_FALSE(v.SpanErrorVisible);
  EXPECT_FALSE(v.SaveAllowed);
  // The adjustable output's error items are built from its own begin and end values.
  EXPECT_EQ(v.ErrorModes.Items[1], "4,0 mA");
  EXPECT_EQ(v.ErrorModes.Items[3], "4,5 mA");

  editor.SetOutputEnd(12);
  editor.SetCharacteristic(1);
  v = editor.View();
  EXPECT_FLOAT_EQ(params.OutEnde, 12);
  EXPECT_FALSE(v.SpanError1Visible);
  EXPECT_TRUE(v.SaveAllowed);
  EXPECT_EQ(v.ErrorModes.Items[3], "12,0 mA");
  EXPECT_NEAR(v.Diagram.Points[1].X, 65.15, 1e-9);
  EXPECT_NEAR(v.Diagram.Points[1].Percent, 61, 1e-5);
  EXPECT_NEAR(v.Diagram.Points[2].Percent, 19, 1e-5);

  editor.SetOutputBegin(30); // clamped to the field's 20 mA
  EXPECT_FLOAT_EQ(params.OutAnfang, 20);

  // The voltage output ends at 10 V: the fields and the record are clamped.
  params.OutAnfang = 2;
  // 20 is beyond what the voltage output allows, so selecting output 8 clamps both the field and
  // the record to 10 V.
  params.OutEnde = 20;
  editor.SetOutput(8);
  v = editor.View();
  // The Alert is off because 2...10 V spans more than the 1 V minimum.
  EXPECT_EQ(v.OutEnd, (NumberFieldView{10, 0, 10, false}));
  EXPECT_FLOAT_EQ(params.OutEnde, 10);
  EXPECT_EQ(v.SpanError1Text, "min. Spanne = 1 V");
  EXPECT_EQ(v.OutUnit, "V");

  editor.SetOutput(1);
  v = editor.View();
  EXPECT_FALSE(v.OutRangeVisible);
  EXPECT_FALSE(v.SpanError1Visible);
  editor.SetOutputBegin(5); // only the adjustable outputs have the fields
  EXPECT_FLOAT_EQ(params.OutAnfang, 2);
}

TEST_F(UniversalEditorTest, ShowDataPutsTheRecordIntoTheView)
{
  params.Sensor = 4; // type K
  params.Anschluss = 1;
  params.MbAnfang = -50;
  params.MbEnde = 150;
  params.Ofs2Wire = 1.5F;
  params.ManTemp = 25.5F;
  params.Ausgang = 1;
  params.Kennlinie = 1;
  params.Fehler = 2;
  // The blanks around the tag are dropped when it is shown.
  params.MessStelle.assign("  TT 101 ");
  ClearFlags();
  editor.ShowData();
  const UniversalView v = editor.View();
  EXPECT_EQ(SelectedText(v.Sensors), "Thermoelement Typ K");
  EXPECT_EQ(v.Connections.Selected, 1);
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, -50);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 150);
  EXPECT_EQ(v.Ofs2WireText, "1,5");
  EXPECT_EQ(v.ManTempText, "25,5");
  EXPECT_EQ(v.Tag, "TT 101");
  EXPECT_EQ(v.Outputs.Selected, 1);
  EXPECT_EQ(v.Characteristics.Selected, 1);
  EXPECT_EQ(v.ErrorModes.Selected, 2);
  EXPECT_EQ(v.Diagram.ZeroColumn, 118);
  EXPECT_EQ(v.WiringPicture, "IDB_TC_EXT");
  EXPECT_FALSE(dataChanged); // showing is no edit
  EXPECT_FALSE(deviceChanged);
}

TEST_F(UniversalEditorTest, ShowDataNormalisesWhatTheFieldsCannotHold)
{
  struct Case {
    const char* what;
    std::function<void(TDeviceParams&)> set;
    std::function<void(const TDeviceParams&, const UniversalView&)> check;
  };
  // Each case starts from Start's defaults, changes a few record fields, and lets ShowData fix
  // what the view cannot hold. Out-of-limit values are clamped in the record, an unknown
  // connection becomes the first, and only the low nibble of an output code is kept, so 0x13
  // becomes 3. A mV input keeps its stored code 2 while its single item is selected. A sensor
  // missing from a firmware's list stays in the record unselected, which empties the connections
  // and blocks saving.
  const std::vector<Case> cases{
      {"range outside the limits is clamped into the record",
       [](TDeviceParams& p) { p.MbAnfang = -500, p.MbEnde = 2000; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_FLOAT_EQ(p.MbAnfang, -200);
         EXPECT_FLOAT_EQ(p.MbEnde, 850);
         EXPECT_FLOAT_EQ(v.RangeEnd.Value, 850);
       }},
      {"a mV input shows its single connection", [](TDeviceParams& p) { p.Sensor = 6, p.Anschluss = 2; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_EQ(v.Connections.Selected, 0);
         EXPECT_EQ(p.Anschluss, 2);
       }},
      {"a connection the list lacks becomes the first", [](TDeviceParams& p) { p.Anschluss = 7; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_EQ(v.Connections.Selected, 0);
         EXPECT_EQ(p.Anschluss, 0);
       }},
      {"a sensor the firmware does not offer stays unselected and blocks saving",
       [](TDeviceParams& p) { p.Firmware = 0x0200, p.Sensor = 9; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_EQ(v.Sensors.Items.size(), 16U);
         EXPECT_EQ(v.Sensors.Selected, -1);
         EXPECT_EQ(p.Sensor, 9);
         EXPECT_TRUE(v.Connections.Items.empty());
         EXPECT_FALSE(v.SaveAllowed);
         EXPECT_EQ(v.DipWord, kNoDipWord);
       }},
      {"an adjustable voltage above 10 V", [](TDeviceParams& p) { p.Ausgang = 8, p.OutAnfang = 1, p.OutEnde = 15; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_EQ(v.Outputs.Selected, 8);
         EXPECT_FLOAT_EQ(p.OutEnde, 10);
         EXPECT_FLOAT_EQ(v.OutEnd.Value, 10);
       }},
      {"only the low nibble of the output code counts", [](TDeviceParams& p) { p.Ausgang = 0x13; },
       [](const TDeviceParams& p, const UniversalView& v) {
         EXPECT_EQ(v.Outputs.Selected, 3);
         EXPECT_EQ(p.Ausgang, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor.Start();
    // The lambda takes the record by reference, so its change reaches the editor's record before
    // ShowData.
    c.set(params);
    editor.ShowData();
    c.check(params, editor.View());
  }
}

// A device on its DIP switches shows the switches' block; the PC block of the record stays as read.
TEST_F(UniversalEditorTest, DipModeShowsTheDipBlock)
{
  params.PcMode = 0;
  params.Sensor = 4;
  params.MbAnfang = 200;
  params.MbEnde = 300;
  params.Ausgang = 2;
  params.Fehler = 0;
  params.DipSensor = 0; // Pt 100
  params.DipAnschluss = 1;
  params.DipMbAnfang = 0;
  params.DipMbEnde = 100;
  params.DipAusgang = 1;
  params.DipKennlinie = 0;
  params.DipFehler = 3;
  const TDeviceParams before = params;
  // With PcMode 0 the device runs from its switches, so DeviceRead shows the Dip fields and copies
  // them into the PC fields of the record.
  editor.Document().DeviceRead();
  const UniversalView v = editor.View();
  EXPECT_EQ(SelectedText(v.Sensors), "Pt 100");
  EXPECT_EQ(v.Connections.Selected, 1);
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, 0);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 100);
  EXPECT_EQ(v.Outputs.Selected, 1);
  EXPECT_EQ(v.ErrorModes.Selected, 1); // DipFehler AND 1
  // This is the word from DipSwitchBlocks for Pt 100, 3-wire, 0...100 °C and output 1, plus bit
  // 19, the one bit that differs where that case had error item 0.
  EXPECT_EQ(v.DipWord, 65544U | 1U << 19);
  EXPECT_FALSE(v.PCLabelVisible);
  EXPECT_FALSE(v.DipModeText.empty());
  // The record takes what the window shows, so a saved file and the protocol say the same.
  EXPECT_EQ(params.Sensor, 0);
  EXPECT_FLOAT_EQ(params.MbAnfang, 0);
  EXPECT_FLOAT_EQ(params.MbEnde, 100);
  EXPECT_EQ(params.Ausgang, before.DipAusgang);
  EXPECT_EQ(params.Kennlinie, 0);
  EXPECT_EQ(params.Fehler, 1);
  EXPECT_EQ(params.DipSensor, before.DipSensor); // the switches' block as read
  EXPECT_EQ(params.DipFehler, before.DipFehler);
}

TEST_F(UniversalEditorTest, EveryEditMarksTheDataChanged)
{
  struct Case {
    const char* what;
    std::function<void(UniversalEditor&)> edit;
    bool marks;
  };
  // Each user edit sets both flags and both questions; a unit switch, a language switch, ShowData
  // and deselecting with -1 do not.
  const std::vector<Case> cases{
      {"sensor", [](UniversalEditor& e) { e.SelectSensor(3); }, true},
      {"connection", [](UniversalEditor& e) { e.SelectConnection(1); }, true},
      {"range begin", [](UniversalEditor& e) { e.SetRangeBegin(10); }, true},
      {"range end", [](UniversalEditor& e) { e.SetRangeEnd(90); }, true},
      {"line resistance", [](UniversalEditor& e) { e.SetOfs2Wire("1,2"); }, true},
      {"manual temperature", [](UniversalEditor& e) { e.SetManTemp("20"); }, true},
      {"tag", [](UniversalEditor& e) { e.SetTag("TT 1"); }, true},
      {"output", [](UniversalEditor& e) { e.SetOutput(1); }, true},
      {"characteristic", [](UniversalEditor& e) { e.SetCharacteristic(1); }, true},
      {"error behaviour", [](UniversalEditor& e) { e.SetErrorMode(1); }, true},
      {"temperature unit", [](UniversalEditor& e) { e.SetTempUnit(TempUnit::Fahrenheit); }, false},
      {"language", [](UniversalEditor& e) { e.SetLanguage("de"); }, false},
      {"showing the record", [](UniversalEditor& e) { e.ShowData(); }, false},
      {"no sensor selected", [](UniversalEditor& e) { e.SelectSensor(-1); }, false},
  };
  for (const Case& c : cases) {
    // Start before each case so that every edit begins from the default record.
    editor.Start();
    c.edit(editor);
    EXPECT_EQ(dataChanged, c.marks) << c.what;
    EXPECT_EQ(deviceChanged, c.marks) << c.what;
    EXPECT_EQ(editor.View().AskSave, c.marks) << c.what;
    EXPECT_EQ(editor.View().AskTransmit, c.marks) << c.what;
  }
}

TEST_F(UniversalEditorTest, TitleAndQuestionsFollowFilesAndDevice)
{
  // The fifth option replaces the name shown at the end of the title.
  UniversalEditor company(params, dataChanged, deviceChanged, {"de", TempUnit::Celsius, ',', "", "ACME"});
  EXPECT_EQ(company.View().Title, "Parmix :: VEXA-K730-Uni :: ACME");

  editor.SetTag("TT 101");
  // Only the file name, without its folder, goes into the title, and reading the file clears
  // AskSave.
  editor.Document().FileRead("/home/anna/plant/tank1.dat");
  UniversalView v = editor.View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K730-Uni - tank1.dat");
  EXPECT_FALSE(v.AskSave);
  EXPECT_TRUE(v.AskTransmit); // the edit before the file was read was never sent

  editor.SetCharacteristic(1);
  // An edit after the read marks the title with a trailing star.
  EXPECT_EQ(editor.View().Title, "Parmix :: VEXA-K730-Uni - tank1.dat *");

  // A chosen save name replaces the title's file name and clears AskTransmit; the star stays until
  // FileWritten.
  editor.Document().SaveNameChosen("C:\\data\\tank2.dat");
  v = editor.View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K730-Uni - tank2.dat *");
  EXPECT_FALSE(v.AskTransmit);
  editor.Document().FileWritten();
  v = editor.View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K730-Uni - tank2.dat");
  EXPECT_FALSE(v.AskSave);

  editor.Document().DeviceRead();
  v = editor.View();
  EXPECT_TRUE(v.AskSave); // the device's data differ from the file
  EXPECT_FALSE(v.AskTransmit);
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K730-Uni - tank2.dat *");
}

TEST_F(UniversalEditorTest, TypedTextsAreTakenAsTheFieldsTakeThem)
{
  editor.SetOfs2Wire("12,5");
  EXPECT_FLOAT_EQ(params.Ofs2Wire, 12.5F);
  editor.SetOfs2Wire("abc");
  // An unreadable entry stores 0 in the record.
  EXPECT_FLOAT_EQ(params.Ofs2Wire, 0);
  EXPECT_EQ(editor.View().Ofs2WireText, "abc"); // the field keeps what was typed
  editor.SetOfs2Wire("12.5"); // a point is a decimal mark too, whatever the language
  EXPECT_FLOAT_EQ(params.Ofs2Wire, 12.5F);
  editor.SetOfs2Wire("1,2,5");
  // Two decimal marks make the text unreadable, as in ParseDecimal.
  EXPECT_FLOAT_EQ(params.Ofs2Wire, 0);
  editor.SetManTemp("x1");
  EXPECT_FLOAT_EQ(params.ManTemp, 0);

  editor.SetTag("ABCDEFGHIJKLMNOPQ");
  // The record keeps at most 15 bytes of the tag, while the view shows up to 16 characters of the
  // 17 typed.
  EXPECT_EQ(params.MessStelle.text(), "ABCDEFGHIJKLMNO");
  EXPECT_EQ(editor.View().Tag, "ABCDEFGHIJKLMNOP");
  // A character never split: "ü" takes bytes 15 and 16, so the store ends before it.
  editor.SetTag("Kühlwasserrohü");
  EXPECT_EQ(params.MessStelle.text(), "Kühlwasserroh");
  EXPECT_EQ(editor.View().Tag, "Kühlwasserrohü");
}

TEST_F(UniversalEditorTest, OpeningAnotherFileAsksToTransferItAsAfterAnyRead)
{
  // A file read raises AskTransmit, and a following DeviceRead clears it.
  editor.Document().FileRead("/plant/a.dat");
  EXPECT_TRUE(editor.View().AskTransmit);
  editor.Document().DeviceRead();
  EXPECT_FALSE(editor.View().AskTransmit);
  editor.Document().FileRead("/plant/b.dat"); // no edit between: still not the device's data
  EXPECT_TRUE(editor.View().AskTransmit);
  EXPECT_FALSE(editor.View().AskSave);
}

TEST_F(UniversalEditorTest, DipSwitchBlocks)
{
  editor.SelectConnection(1);
  editor.SetOutput(1);
  UniversalView v = editor.View();
  // 65544 is 8 in the first ten-bit block plus 64 in the second (64 << 10 = 65536), matching the
  // two blocks below.
  EXPECT_EQ(v.DipWord, 65544U);
  EXPECT_EQ(v.DipBlocks[0], (DipBlock{8, 0}));  // bits 0-9
  EXPECT_EQ(v.DipBlocks[1], (DipBlock{64, 0})); // bits 10-19: the output code in bit 16
  EXPECT_FALSE(v.PCLabelVisible);

  editor.SetRangeBegin(10); // no switch position for 10 °C
  v = editor.View();
  EXPECT_EQ(v.DipWord, kNoDipWord);
  EXPECT_EQ(v.DipBlocks[0], (DipBlock{7, 7})); // switches 1-3 up and yellow
  EXPECT_EQ(v.DipBlocks[1], (DipBlock{0, 0}));
  EXPECT_TRUE(v.PCLabelVisible);
  EXPECT_TRUE(v.SaveAllowed); // PC mode only, nothing blocked

  // For each sensor the begin is reset to 0; only Pt 200 is then left without a switch word.
  for (const char* sensor : {"Pt 200", "Pt 100"}) {
    Select(sensor);
    editor.SetRangeBegin(0);
    EXPECT_EQ(editor.View().DipWord == kNoDipWord, std::string(sensor) == "Pt 200") << sensor;
  }
  editor.SetOutput(4); // 0 ... 10 mA
  EXPECT_EQ(editor.View().DipWord, kNoDipWord);
}

TEST_F(UniversalEditorTest, ReadOutUnderTheMouse)
{
  editor.SetOutput(1);
  // At x 70 the read-out gives the range begin, 0 °C at 4 mA; x 10 lies left of the diagram and
  // gives no text.
  EXPECT_EQ(editor.ValueLabelText(70, 50), "Temp 0 °C - Ausgang 4,00 mA");
  EXPECT_EQ(editor.ValueLabelText(10, 50), "");

  Select("Potentiometer");
  // x 167 gives the halfway point: 50 % of 0...100 % and 4 + 16 × 0.5 = 12 mA.
  EXPECT_EQ(editor.ValueLabelText(167, 50), "Potentiometer 50 % - Ausgang 12,00 mA");
  Select("mV-Eingang ±100 mV (min. Spanne 5 mV)");
  // Inputs that are not temperatures are labelled "Input" even in German.
  EXPECT_EQ(editor.ValueLabelText(70, 50), "Input 0 mV - Ausgang 4,00 mA");
  Select("Widerstand 0...5 kOhm");
  editor.SetRangeEnd(1000);
  EXPECT_EQ(editor.View().Diagram.EndText.Text, "1000,0 Ohm");
  // Halfway along 0...1000 Ohm gives 500 Ohm.
  EXPECT_EQ(editor.ValueLabelText(167, 50), "Input 500 Ohm - Ausgang 12,00 mA");

  // This editor has '.' as its separator and Fahrenheit as its unit, so the read-out shows 32 °F
  // and 4.00 mA.
  UniversalEditor english(params, dataChanged, deviceChanged, {"en", TempUnit::Fahrenheit, '.', "", ""});
  AppLocalizer().SetLanguage("en");
  english.Start();
  english.SetOutput(1);
  EXPECT_EQ(english.ValueLabelText(70, 50), "Temp 32 °F - Output 4.00 mA");
}

TEST_F(UniversalEditorTest, SensorHintsOfTheOpenList)
{
  const UniversalView v = editor.View();
  ASSERT_EQ(v.SensorHints.size(), v.Sensors.Items.size());
  const int kt100 = PositionOf(v.Sensors, "KT100, KT110, KT130, KTY10-6, ..");
  ASSERT_GE(kt100, 0);
  // The hint comes from the sensor table's Hinweis, and no other entry of the open list has a
  // hint.
  EXPECT_EQ(v.SensorHints[static_cast<std::size_t>(kt100)], SensorTable[41].Hinweis);
  EXPECT_NE(v.SensorHints[static_cast<std::size_t>(kt100)].find("ST-20Z"), std::string::npos);
  const auto withHint =
      std::count_if(v.SensorHints.begin(), v.SensorHints.end(), [](const std::string& h) { return !h.empty(); });
  EXPECT_EQ(withHint, 1);
}

TEST_F(UniversalEditorTest, CharacteristicInMillivoltIsWiredAsAMillivoltInput)
{
  Select("Eingebbare Kennlinie");
  EXPECT_TRUE(editor.View().TableButtonVisible);
  EXPECT_EQ(editor.View().WiringPicture, "IDB_4POL");

  // A CharacteristicEditor on the same record; storing signal 1 changes the record that the
  // universal editor reads, so its next view shows the mV-input picture without the
  // line-resistance field.
  CharacteristicEditor table(params, TempUnit::Celsius, ',');
  table.SelectSignal(1);
  ASSERT_TRUE(table.Store());
  const UniversalView v = editor.View();
  EXPECT_EQ(v.WiringPicture, "IDB_MVINP");
  EXPECT_FALSE(v.Ofs2WireVisible);
  EXPECT_EQ(v.RangeUnit, "°C"); // the range stays a temperature range
}

TEST_F(UniversalEditorTest, TypedNumbersComeBackAsEntered)
{
  params.Ofs2Wire = 1.25F;
  params.ManTemp = 20.0F;
  editor.ShowData();
  EXPECT_EQ(editor.View().Ofs2WireText, "1,25"); // not rounded to "1,3"
  EXPECT_EQ(editor.View().ManTempText, "20,0");
}
