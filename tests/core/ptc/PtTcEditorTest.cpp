/*
 * Tests PtTcEditor, which edits a TDeviceParams record for a Pt or thermocouple transmitter and
 * exposes a PtTcView built from it. Each test opens an editor through the fixture, calls its
 * setters or Document() events, then reads View() and the record. In these tests the record holds
 * °C, and the chosen TempUnit only converts what the fields show and what is typed. The two change
 * flags, passed by reference, start true, so tests clear them before an action to see whether it
 * counts as an edit.
 */
#include "i18n/Localizer.h"
#include "ptc/PtTcEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace parmix;

namespace {

constexpr TempUnit C = TempUnit::Celsius;
constexpr TempUnit F = TempUnit::Fahrenheit;
const PtTcKind& Pt = PtWindowKind();
const PtTcKind& Tc = TcWindowKind();

class PtTcEditorTest : public ::testing::Test {
protected:
  // Most expected texts are German and several tests switch the language, so German is set both
  // before and after each test.
  void SetUp() override { AppLocalizer().SetLanguage("de"); }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  // Opens the window of a kind as the program does: a new editor on the record, then Start().
  PtTcEditor& Open(const PtTcKind& kind, TempUnit unit = C)
  {
    DeviceEditorSettings settings;
    settings.Unit = unit;
    // Start() overwrites the record with the kind's defaults, so loops can reuse params between
    // cases; replacing the pointer destroys the previous editor.
    editor = std::make_unique<PtTcEditor>(kind, params, dataChanged, deviceChanged, settings);
    editor->Start();
    return *editor;
  }
  // The list position of a text, as a user finds an item by its name.
  static int PositionOf(const ListView& list, const std::string& text)
  {
    const auto it = std::find(list.Items.begin(), list.Items.end(), text);
    // Gives -1 when no item matches, which Select turns into a failed assertion.
    return it == list.Items.end() ? -1 : static_cast<int>(it - list.Items.begin());
  }
  void Select(const std::string& sensor)
  {
    const int position = PositionOf(editor->View().Sensors, sensor);
    // ASSERT_GE returns only from this helper, so the calling test goes on with the failure
    // recorded.
    ASSERT_GE(position, 0) << sensor;
    editor->SelectSensor(position);
  }
  static std::string SelectedText(const ListView& list)
  {
    return list.Selected >= 0 && list.Selected < static_cast<int>(list.Items.size())
               ? list.Items[static_cast<std::size_t>(list.Selected)]
               : std::string("<none>");
  }
  void ClearFlags() { dataChanged = deviceChanged = false; }

  TDeviceParams params;
  // Both flags start true, so tests that check them call ClearFlags first.
  bool dataChanged = true;
  bool deviceChanged = true;
  std::unique_ptr<PtTcEditor> editor;
};

} // namespace

TEST_F(PtTcEditorTest, StartShowsEachKindsDefaults)
{
  struct Case {
    const PtTcKind* kind;
    std::uint8_t variant, sensorCode;
    std::string title, heading, sensor;
    std::size_t sensors;
    std::string connectionLabel;
    std::vector<std::string> connections;
    RangeLimits limits;
    std::string spanText, wiring;
  };
  const std::vector<Case> cases{
      {&Pt, 2, 0, "Parmix :: VEXA-K732-Pt :: Korvath Instruments", "Pt-Temp.-Messumformer VEXA-K732-Pt",
       "Pt 100    (TK 3850)", 7, "Anschluss", {"4-Leiter", "3-Leiter", "2-Leiter"}, {-200, 825, -175, 850, 0},
       "min. Spanne = 25 °C !", "IDB_4POL"},
      // Code 0 is no thermocouple: the window shows the first row and takes its code.
      {&Tc, 8, 4, "Parmix :: VEXA-K738-TC :: Korvath Instruments", "TC-Messumformer VEXA-K738-TC",
       "Thermoelement Typ K", 13, "Kompensation", {"intern", "aus"}, {-270, 1322, -220, 1372, 0},
       "min. Spanne = 50 °C !", "IDB_TC_INT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind->UnitName));
    // These values, set before Open, must be gone afterwards, showing that Start resets the whole
    // record.
    params.MbAnfang = 300;
    params.MessStelle.assign("old");
    Open(*c.kind);
    const PtTcView v = editor->View();
    // Only the sensor code may differ from DefaultParams: 0 for Pt and 4 for Tc, whose window
    // takes the first row's code.
    TDeviceParams expected = DefaultParams(c.kind->Kind);
    expected.Sensor = c.sensorCode;
    EXPECT_EQ(params, expected);
    EXPECT_EQ(params.HdrVariant, c.variant);
    EXPECT_EQ(params.Firmware, 0);
    EXPECT_EQ(v.Title, c.title);
    EXPECT_EQ(v.Heading, c.heading);
    EXPECT_EQ(v.Sensors.Items.size(), c.sensors);
    EXPECT_EQ(SelectedText(v.Sensors), c.sensor);
    EXPECT_EQ(v.ConnectionLabel, c.connectionLabel);
    EXPECT_EQ(v.Connections, (ListView{c.connections, 0}));
    // Begin shows 0 and end shows 100, each with the sensor's field limits and no alert.
    EXPECT_EQ(v.RangeBegin, (NumberFieldView{0, c.limits.BeginMin, c.limits.BeginMax, false}));
    EXPECT_EQ(v.RangeEnd, (NumberFieldView{100, c.limits.EndMin, c.limits.EndMax, false}));
    EXPECT_EQ(v.RangeUnit, "°C");
    EXPECT_FALSE(v.SpanErrorVisible);
    EXPECT_EQ(v.SpanErrorText, c.spanText);
    EXPECT_EQ(v.WiringPicture, c.wiring);
    EXPECT_EQ(v.Outputs, (ListView{{"0 ... 20 mA", "4 ... 20 mA", "0 ... 10 V", "0 ... 5 V"}, 0}));
    EXPECT_EQ(v.Characteristics, (ListView{{"steigend", "fallend"}, 0}));
    EXPECT_EQ(v.ErrorModes, (ListView{{"22 mA", "0 mA"}, 0}));
    EXPECT_EQ(v.Tag, "");
    EXPECT_EQ(v.DipWord, 0U);
    EXPECT_TRUE(v.SaveAllowed);
    EXPECT_TRUE(v.DeviceLoadMenuEnabled);
    EXPECT_TRUE(v.Diagram.LineDrawn);
    EXPECT_FALSE(v.AskSave);
    EXPECT_FALSE(v.AskTransmit);
  }
}

// Limits and span text by kind, sensor and unit; the record stays in °C.
TEST_F(PtTcEditorTest, SensorChangeSetsLimitsBySensorAndUnit)
{
  struct Case {
    const PtTcKind* kind;
    TempUnit unit;
    std::string sensor;
    std::uint8_t code;
    RangeLimits limits; // begin min/max, end min/max (MinSpan unused)
    std::string spanText;
  };
  const std::vector<Case> cases{
      {&Pt, C, "Pt 100    (TK 3850)", 0, {-200, 825, -175, 850, 0}, "min. Spanne = 25 °C !"},
      {&Pt, F, "Pt 100    (TK 3850)", 0, {-328, 1517, -283, 1562, 0}, "min. Spanne = 45 °F !"},
      {&Pt, C, "Pt 200    (TK 3850)", 9, {-200, 825, -175, 850, 0}, "min. Spanne = 25 °C !"},
      {&Pt, C, "Pt 2000  (TK 3850)", 31, {-200, 375, -175, 400, 0}, "min. Spanne = 25 °C !"},
      {&Pt, C, "JPt 100   (TK 3916)", 33, {-200, 485, -175, 510, 0}, "min. Spanne = 25 °C !"},
      {&Pt, F, "JPt 50     (TK 3916)", 32, {-328, 1157, -283, 1202, 0}, "min. Spanne = 45 °F !"},
      {&Tc, C, "Thermoelement Typ B", 14, {250, 1720, 350, 1820, 0}, "min. Spanne = 100 °C !"},
      {&Tc, F, "Thermoelement Typ B", 14, {482, 3128, 662, 3308, 0}, "min. Spanne = 180 °F !"},
      {&Tc, C, "Thermoelement Typ L", 18, {-200, 850, -150, 900, 0}, "min. Spanne = 50 °C !"},
      {&Tc, F, "Thermoelement Typ K", 4, {-454, 2411.6F, -364, 2501.6F, 0}, "min. Spanne = 90 °F !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor + (c.unit == F ? " °F" : " °C"));
    Open(*c.kind, c.unit);
    // Clearing after Open shows that the sensor change itself sets both flags.
    ClearFlags();
    Select(c.sensor);
    const PtTcView v = editor->View();
    EXPECT_EQ(params.Sensor, c.code);
    EXPECT_EQ(SelectedText(v.Sensors), c.sensor);
    EXPECT_NEAR(v.RangeBegin.Min, c.limits.BeginMin, 1e-3);
    EXPECT_NEAR(v.RangeBegin.Max, c.limits.BeginMax, 1e-3);
    EXPECT_NEAR(v.RangeEnd.Min, c.limits.EndMin, 1e-3);
    EXPECT_NEAR(v.RangeEnd.Max, c.limits.EndMax, 1e-3);
    EXPECT_EQ(v.SpanErrorText, c.spanText);
    EXPECT_EQ(v.RangeUnit, c.unit == F ? "°F" : "°C");
    EXPECT_TRUE(dataChanged);
    EXPECT_TRUE(deviceChanged);
  }
}

// A new sensor clamps the range into its limits, and the record takes the clamped values.
TEST_F(PtTcEditorTest, SensorChangeClampsTheRangeIntoTheRecord)
{
  Open(Tc);
  // From the default 0 ... 100 °C the end is raised first, so the two selections below clamp
  // opposite ends.
  editor->SetRangeEnd(1300);
  Select("Thermoelement Typ B"); // 250 ... 1720 and 350 ... 1820
  // Begin 0 lies below the B minimum 250 and is raised; end 1300 lies inside 350 ... 1820 and is
  // kept.
  EXPECT_FLOAT_EQ(params.MbAnfang, 250);
  EXPECT_FLOAT_EQ(params.MbEnde, 1300);
  Select("Thermoelement Typ T"); // -270 ... 350 and -220 ... 400
  // Under type T, begin 250 fits -270 ... 350 and stays, while end 1300 is cut to the maximum 400.
  EXPECT_FLOAT_EQ(params.MbAnfang, 250);
  EXPECT_FLOAT_EQ(params.MbEnde, 400);
}

// The temperature unit converts the fields; the record keeps °C and typed values are converted back.
TEST_F(PtTcEditorTest, FahrenheitIsOnlyShown)
{
  Open(Pt);
  editor->SetTempUnit(F);
  PtTcView v = editor->View();
  // The default 0 and 100 °C show as 32 and 212 °F, while the record keeps 100.
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, 32);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 212);
  EXPECT_EQ(v.ReadOut.InputUnit, " °F");
  EXPECT_FLOAT_EQ(params.MbEnde, 100);
  editor->SetRangeEnd(302);
  // 302 °F typed gives (302 - 32) / 1.8 = 150 °C.
  EXPECT_NEAR(params.MbEnde, 150, 1e-4);
  editor->SetRangeBegin(-1000); // below the field's minimum
  // The field minimum is -328 °F, so -1000 is clamped there and stored as -200 °C.
  EXPECT_NEAR(params.MbAnfang, -200, 1e-4);
}

// The span check blocks writing the settings anywhere: the device and file save controls; the
// window's device-load menu entry follows them.
TEST_F(PtTcEditorTest, SpanCheckBlocksSaving)
{
  struct Case {
    const PtTcKind* kind;
    TempUnit unit;
    float begin, end; // as typed, in the unit shown
    bool spanError;
  };
  const std::vector<Case> cases{
      {&Pt, C, 0, 20, true},   {&Pt, C, 0, 25, false},  {&Pt, C, 100, 124.9F, true},
      {&Pt, F, 32, 76, true},  {&Pt, F, 32, 77, false}, {&Tc, C, 0, 49, true},
      {&Tc, C, 0, 50, false},  {&Tc, C, -270, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.begin) + " ... " + std::to_string(c.end));
    Open(*c.kind, c.unit);
    editor->SetRangeEnd(c.end);
    editor->SetRangeBegin(c.begin);
    const PtTcView v = editor->View();
    // A short span shows the error text, raises the alert on both fields, and blocks saving and
    // the load menu entry together.
    EXPECT_EQ(v.SpanErrorVisible, c.spanError);
    EXPECT_EQ(v.RangeBegin.Alert, c.spanError);
    EXPECT_EQ(v.RangeEnd.Alert, c.spanError);
    EXPECT_EQ(v.SaveAllowed, !c.spanError);
    EXPECT_EQ(v.DeviceLoadMenuEnabled, !c.spanError);
    // The stored span equals the typed values converted to °C, so the check does not keep the
    // record from taking them.
    EXPECT_NEAR(params.MbEnde - params.MbAnfang, FromDisplayTemp(nullptr, c.unit, c.end) -
                                                     FromDisplayTemp(nullptr, c.unit, c.begin), 1e-3)
        << "the values are stored anyway";
  }
}

TEST_F(PtTcEditorTest, ErrorModesFollowTheOutput)
{
  struct Case {
    int position;
    std::uint8_t ausgang;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases{
      {0, 0, {"22 mA", "0 mA"}},
      {1, 1, {"22 mA", "4 mA"}},
      {2, 2, {"11 V", "0 V"}},
      {3, 3, {"5,5 V", "0 V"}},
      {5, 0, {"22 mA", "0 mA"}}, // no such item
      {-1, 0, {"22 mA", "0 mA"}},
  };
  Open(Pt);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Error mode 1 is picked before each output change, to show that the selection survives while
    // the items are relabelled.
    editor->SetErrorMode(1);
    ClearFlags();
    // Positions 5 and -1 have no item and fall back to output code 0 with its labels; the flags
    // are still set.
    editor->SetOutput(c.position);
    const PtTcView v = editor->View();
    EXPECT_EQ(params.Ausgang, c.ausgang);
    EXPECT_EQ(v.Outputs.Selected, c.ausgang);
    EXPECT_EQ(v.ErrorModes, (ListView{c.items, 1}));
    EXPECT_TRUE(dataChanged && deviceChanged);
  }
}

// ShowData relabels the error items for the output it shows, from either block.
TEST_F(PtTcEditorTest, ShowDataRelabelsTheErrorModes)
{
  struct Case {
    std::uint8_t pcMode, ausgang, fehler;
    int output, error;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases{
      {1, 3, 1, 3, 1, {"5,5 V", "0 V"}},
      {1, 0x12, 0, 2, 0, {"11 V", "0 V"}}, // the high nibble is no part of the output code
      {1, 7, 3, 0, 1, {"22 mA", "0 mA"}},  // no such output; error mode AND 1
      {0, 1, 1, 1, 1, {"22 mA", "4 mA"}},  // from the DIP block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ausgang));
    Open(Tc);
    // PcMode chooses the block ShowData reads: nonzero reads Ausgang and Fehler, zero reads the
    // Dip fields.
    params.PcMode = c.pcMode;
    (c.pcMode != 0 ? params.Ausgang : params.DipAusgang) = c.ausgang;
    (c.pcMode != 0 ? params.Fehler : params.DipFehler) = c.fehler;
    editor->ShowData();
    const PtTcView v = editor->View();
    EXPECT_EQ(v.Outputs.Selected, c.output);
    // Only ShowData runs here, so the labels must come from the shown output and not from an
    // earlier SetOutput.
    EXPECT_EQ(v.ErrorModes, (ListView{c.items, c.error}));
  }
}

TEST_F(PtTcEditorTest, ShowDataOfThePcBlock)
{
  Open(Pt);
  params.Sensor = 9; // Pt 200
  params.Anschluss = 2;
  params.MbAnfang = -50;
  params.MbEnde = 150;
  params.Kennlinie = 3;
  params.Fehler = 1;
  // The view is expected to drop the leading blanks and the trailing tab.
  params.MessStelle.assign("  TIC 101\t");
  // DipSensor holds another code, so the shown Pt 200 proves that the PC block was read.
  params.DipSensor = 1;
  ClearFlags();
  editor->ShowData();
  const PtTcView v = editor->View();
  EXPECT_EQ(SelectedText(v.Sensors), "Pt 200    (TK 3850)");
  EXPECT_EQ(SelectedText(v.Connections), "2-Leiter");
  EXPECT_EQ(v.WiringPicture, "IDB_2POL");
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, -50);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 150);
  // Kennlinie 3 is expected to show as item 1, while the record keeps the 3 it was given.
  EXPECT_EQ(v.Characteristics.Selected, 1);
  EXPECT_EQ(v.ErrorModes.Selected, 1);
  EXPECT_EQ(v.Tag, "TIC 101");
  EXPECT_EQ(params.Anschluss, 2);
  EXPECT_EQ(params.Kennlinie, 3) << "the record keeps what was read";
  EXPECT_FALSE(dataChanged || deviceChanged) << "showing is no edit";
}

// A device on its DIP switches: the window shows the switches' block and takes it into the PC block,
// so that a later write or file sends what is shown; edits then change the PC block.
TEST_F(PtTcEditorTest, ShowDataOfTheDipBlock)
{
  Open(Pt);
  params.PcMode = 0;
  params.Sensor = 0;
  params.Anschluss = 0;
  params.DipSensor = 33; // JPt 100
  params.DipAnschluss = 1;
  params.DipMbAnfang = -100;
  params.DipMbEnde = 600; // above the sensor's 510
  params.DipAusgang = 2;
  params.DipKennlinie = 1;
  params.DipFehler = 3;
  // ShowData clamps the DIP end 600 to the JPt 100 maximum 510 and copies the shown values into
  // the PC fields, with DipFehler 3 arriving as Fehler 1.
  editor->ShowData();
  PtTcView v = editor->View();
  EXPECT_EQ(SelectedText(v.Sensors), "JPt 100   (TK 3916)");
  EXPECT_EQ(SelectedText(v.Connections), "3-Leiter");
  EXPECT_FLOAT_EQ(v.RangeBegin.Value, -100);
  EXPECT_FLOAT_EQ(v.RangeEnd.Value, 510);
  EXPECT_EQ(v.Outputs.Selected, 2);
  EXPECT_EQ(v.Characteristics.Selected, 1);
  EXPECT_EQ(v.ErrorModes.Selected, 1);
  EXPECT_EQ(params.Sensor, 33);
  EXPECT_EQ(params.Anschluss, 1);
  EXPECT_FLOAT_EQ(params.MbAnfang, -100);
  EXPECT_FLOAT_EQ(params.MbEnde, 510);
  EXPECT_EQ(params.Ausgang, 2);
  EXPECT_EQ(params.Kennlinie, 1);
  EXPECT_EQ(params.Fehler, 1);

  // After the copy, edits go to Ausgang while DipAusgang keeps 2.
  editor->SetOutput(3);
  EXPECT_EQ(params.Ausgang, 3);
  EXPECT_EQ(params.DipAusgang, 2) << "the DIP block is read only";
}

// A DIP-block connection code that the list has no item for: no selection, Anschluss kept, no DIP word.
TEST_F(PtTcEditorTest, DipBlockConnectionWithoutItem)
{
  Open(Pt);
  params.PcMode = 0;
  params.Anschluss = 1;
  params.DipSensor = 0;
  // The Pt list has three connections at positions 0 to 2, so code 3 has no item.
  params.DipAnschluss = 3;
  params.DipMbAnfang = 0;
  params.DipMbEnde = 100;
  editor->ShowData();
  const PtTcView v = editor->View();
  EXPECT_EQ(v.Connections.Selected, -1);
  EXPECT_EQ(params.Anschluss, 1);
  // Without a shown connection the view carries kNoDipWord.
  EXPECT_EQ(v.DipWord, kNoDipWord);
  EXPECT_EQ(v.WiringPicture, "IDB_4POL");
}

// The compensation list shows codes 0 and 1 as "intern" and 2 as "aus"; the record keeps the code a
// device sent until the user changes the list, so an arriving 1 is written back as 1.
TEST_F(PtTcEditorTest, ThermocoupleCompensation)
{
  struct Case {
    std::uint8_t anschluss;
    std::string shown;
    std::uint32_t sensorBits; // DIP bits 0-4 of type K
  };
  const std::vector<Case> cases{{0, "intern", 0}, {1, "intern", 0}, {2, "aus", 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.anschluss));
    Open(Tc);
    params.Sensor = 4;
    params.Anschluss = c.anschluss;
    // DeviceRead makes the editor show the record; the DIP word's sensor bits are expected as 0
    // with compensation on and 16 with it off.
    editor->Document().DeviceRead();
    EXPECT_EQ(SelectedText(editor->View().Connections), c.shown);
    EXPECT_EQ(editor->View().DipWord & 0x1FU, c.sensorBits);
    EXPECT_EQ(params.Anschluss, c.anschluss);
    Select("Thermoelement Typ J"); // a sensor change keeps the compensation
    EXPECT_EQ(SelectedText(editor->View().Connections), c.shown);
    EXPECT_EQ(params.Anschluss, c.anschluss);
  }
  // This runs on the last case's editor. List position 1 writes code 2 and position 0 writes 0,
  // never 1; position 2 lies beyond the two items and leaves 0.
  editor->SelectConnection(1);
  EXPECT_EQ(params.Anschluss, 2);
  editor->SelectConnection(0);
  EXPECT_EQ(params.Anschluss, 0);
  editor->SelectConnection(2); // no such item
  EXPECT_EQ(params.Anschluss, 0);
  EXPECT_EQ(editor->View().WiringPicture, "IDB_TC_INT");
}

TEST_F(PtTcEditorTest, PtConnectionFromTheList)
{
  struct Case {
    int position;
    std::uint8_t anschluss;
    const char* picture;
  };
  const std::vector<Case> cases{{0, 0, "IDB_4POL"}, {1, 1, "IDB_3POL"}, {2, 2, "IDB_2POL"}};
  Open(Pt);
  for (const Case& c : cases) {
    ClearFlags();
    // Pt list positions map one to one to codes 0, 1 and 2, each with its own wiring picture.
    editor->SelectConnection(c.position);
    EXPECT_EQ(params.Anschluss, c.anschluss);
    EXPECT_EQ(editor->View().WiringPicture, c.picture);
    EXPECT_TRUE(dataChanged && deviceChanged) << "a new connection is an edit to save";
  }
  // A Pt record with a connection code beyond the list shows and keeps the first item.
  params.Anschluss = 5;
  // Unlike the DIP case, a PC-block code of 5 is replaced: the first item is selected and the
  // record set to 0.
  editor->ShowData();
  EXPECT_EQ(editor->View().Connections.Selected, 0);
  EXPECT_EQ(params.Anschluss, 0);
}

// A sensor code without a catalogue row: no selection, the record keeps its code, no row is read.
TEST_F(PtTcEditorTest, SensorCodeWithoutCatalogueRow)
{
  struct Case {
    const PtTcKind* kind;
    std::uint8_t pcMode;
    std::uint8_t code;
  };
  const std::vector<Case> cases{
      {&Pt, 1, 2}, {&Pt, 1, 255}, {&Tc, 1, 0}, {&Tc, 1, 9}, {&Pt, 0, 7}, {&Tc, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind->UnitName) + " code " + std::to_string(c.code));
    Open(*c.kind);
    const std::uint8_t sensorBefore = params.Sensor;
    params.PcMode = c.pcMode;
    (c.pcMode != 0 ? params.Sensor : params.DipSensor) = c.code;
    // Both blocks get 0 ... 10, so the range is the same whichever block is shown.
    params.MbAnfang = params.DipMbAnfang = 0;
    params.MbEnde = params.DipMbEnde = 10; // below every minimum span
    editor->Document().FileRead("/data/foreign.dat");
    PtTcView v = editor->View();
    EXPECT_EQ(v.Sensors.Selected, -1);
    EXPECT_EQ(editor->SelectedEntry(), nullptr);
    // In the DIP case the code is not copied into Sensor, which keeps the value Start gave it.
    EXPECT_EQ(params.Sensor, c.pcMode != 0 ? c.code : sensorBefore);
    // Without a row there is no minimum span, so 0 ... 10 raises no error and the span text is
    // empty; the fields take the wide limits -270 ... 2500 and -200 ... 2500.
    EXPECT_FALSE(v.SpanErrorVisible);
    EXPECT_EQ(v.SpanErrorText, "");
    EXPECT_EQ(v.RangeBegin, (NumberFieldView{0, -270, 2500, false}));
    EXPECT_EQ(v.RangeEnd, (NumberFieldView{10, -200, 2500, false}));
    EXPECT_EQ(v.DipWord, kNoDipWord);
    // Saving is blocked without a sensor the device takes, yet unlike after a span error the load
    // menu entry stays enabled.
    EXPECT_FALSE(v.SaveAllowed) << "no sensor the device takes";
    EXPECT_TRUE(v.DeviceLoadMenuEnabled);
    EXPECT_FALSE(editor->ValueLabelText(150, 60).empty());

    // Unit switch and edits still work without a row, values counting as °C.
    editor->SetTempUnit(F);
    // The values count as °C: 10 °C shows as 10 × 1.8 + 32 = 50 °F, and 212 °F typed is stored as
    // 100 °C.
    EXPECT_FLOAT_EQ(editor->View().RangeEnd.Value, 50);
    editor->SetRangeEnd(212);
    EXPECT_NEAR(params.MbEnde, 100, 1e-4);
    editor->SelectConnection(1);
    editor->SetTempUnit(C);

    // The user picks a sensor: the record takes its code.
    editor->SelectSensor(1);
    // Row 1 of the kind's catalogue supplies the code, and with a row the record may be saved
    // again.
    EXPECT_EQ(params.Sensor, CatalogueOf(c.kind->Kind)[1].Code);
    EXPECT_TRUE(editor->View().SaveAllowed);
  }
}

TEST_F(PtTcEditorTest, TagIsCutAt15Characters)
{
  struct Case {
    std::string typed, stored;
  };
  const std::vector<Case> cases{
      {"TIC-4711", "TIC-4711"},
      {"123456789012345", "123456789012345"},
      {"1234567890123456", "123456789012345"},
      {"", ""},
  };
  Open(Pt);
  for (const Case& c : cases) {
    ClearFlags();
    editor->SetTag(c.typed);
    EXPECT_EQ(params.MessStelle.text(), c.stored);
    EXPECT_EQ(editor->View().Tag, c.typed);
    EXPECT_TRUE(dataChanged && deviceChanged) << "a new tag is an edit to save";
  }
}

// Switching the language renames the lists and keeps their selections, the last sensor included.
TEST_F(PtTcEditorTest, LanguageSwitchKeepsTheSensor)
{
  struct Case {
    const PtTcKind* kind;
    std::string language;
    std::string lastSensor, connectionLabel, connection;
  };
  const std::vector<Case> cases{
      {&Pt, "en", "JPt 100   (Tc 3916)", "Connector", "4-wire"},
      {&Pt, "fr", "JPt 100   (Ct 3916)", "Connecteur", "4 fils"},
      {&Tc, "en", "Thermocouple Type U", "Compensation", "internal"},
      {&Tc, "fr", "Thermocouple typ U", "Compensation", "interne"},
      {&Tc, "de", "Thermoelement Typ U", "Kompensation", "intern"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind->UnitName) + " " + c.language);
    Open(*c.kind);
    // Picking the last item checks that the selected index itself survives the language switch.
    const int last = static_cast<int>(editor->View().Sensors.Items.size()) - 1;
    editor->SelectSensor(last);
    const std::uint8_t code = params.Sensor;
    ClearFlags();
    // Both the global localizer and the editor get the new language before View() is read.
    AppLocalizer().SetLanguage(c.language);
    editor->SetLanguage(c.language);
    const PtTcView v = editor->View();
    EXPECT_EQ(v.Sensors.Selected, last);
    EXPECT_EQ(SelectedText(v.Sensors), c.lastSensor);
    EXPECT_EQ(v.ConnectionLabel, c.connectionLabel);
    EXPECT_EQ(SelectedText(v.Connections), c.connection);
    EXPECT_EQ(params.Sensor, code);
    EXPECT_FALSE(dataChanged || deviceChanged) << "a language is no edit";
  }
}

TEST_F(PtTcEditorTest, DipWord)
{
  struct Case {
    const PtTcKind* kind;
    TempUnit unit;
    std::string sensor;
    int connection;
    float begin, end; // in the unit shown
    int output, characteristic, error;
    std::uint32_t word;
  };
  const std::vector<Case> cases{
      {&Pt, C, "Pt 100    (TK 3850)", 0, 0, 100, 0, 0, 0, 0},
      {&Pt, C, "Pt 100    (TK 3850)", 0, 0, 150, 0, 0, 0, 12288},              // end code 12
      {&Pt, C, "Pt 100    (TK 3850)", 0, -200, 850, 0, 0, 0, (1U << 5) | (40U << 10)},
      {&Pt, C, "Pt 100    (TK 3850)", 0, 12.5F, 100, 0, 0, 0, 7},               // no begin code
      {&Pt, F, "Pt 100    (TK 3850)", 0, 32, 212, 0, 0, 0, 0},                  // 0 ... 100 °C
      {&Pt, F, "Pt 100    (TK 3850)", 0, 32, 302, 0, 0, 0, 12288},              // 0 ... 150 °C
      {&Pt, C, "Pt 200    (TK 3850)", 1, 0, 100, 0, 0, 0, 1U | (1U << 3)},
      {&Pt, C, "JPt 100   (TK 3916)", 2, 0, 100, 3, 1, 1, 6U | (2U << 3) | (3U << 16) | (1U << 18) | (1U << 19)},
      {&Pt, C, "Pt 100    (TK 3850)", 0, 0, 1425, 0, 0, 0, 40U << 10},          // clamped to 850
      {&Tc, C, "Thermoelement Typ K", 0, 0, 100, 0, 0, 0, 0},
      {&Tc, C, "Thermoelement Typ U", 1, 0, 100, 0, 0, 0, 29},
      {&Tc, C, "Thermoelement Typ R", 0, 0, 1400, 0, 0, 0, 10U | (54U << 10)},
      {&Tc, C, "Thermoelement Typ R", 0, 0, 1425, 0, 0, 0, 7},                  // a Pt end value only
      {&Tc, C, "Thermoelement Typ L", 0, -200, 900, 1, 0, 0, 8U | (1U << 5) | (42U << 10) | (1U << 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor + " " + std::to_string(c.begin) + " ... " + std::to_string(c.end));
    Open(*c.kind, c.unit);
    Select(c.sensor);
    editor->SelectConnection(c.connection);
    editor->SetRangeEnd(c.end);
    editor->SetRangeBegin(c.begin);
    editor->SetOutput(c.output);
    editor->SetCharacteristic(c.characteristic);
    editor->SetErrorMode(c.error);
    const PtTcView v = editor->View();
    // The word is built from the °C record, so the °F cases give the same words as their °C twins;
    // DipBlocks must match DipBlocksOf of that same word.
    EXPECT_EQ(v.DipWord, c.word);
    EXPECT_EQ(v.DipBlocks, DipBlocksOf(c.word));
  }
}

TEST_F(PtTcEditorTest, DiagramFollowsOutputCharacteristicAndErrorMode)
{
  struct Case {
    int output, characteristic, error;
    std::array<double, 4> x;
    std::array<double, 2> percent; // left, right level
  };
  const std::vector<Case> cases{
      {1, 0, 0, {45, 67.575, 270.0625, 291}, {19, 102.5}},
      {2, 1, 1, {45, 70, 264, 291}, {100, 0}},
  };
  Open(Pt);
  // One editor runs both cases in turn, so each case sets all three choices.
  for (const Case& c : cases) {
    editor->SetOutput(c.output);
    editor->SetCharacteristic(c.characteristic);
    editor->SetErrorMode(c.error);
    const DiagramGeometry g = editor->View().Diagram;
    ASSERT_TRUE(g.LineDrawn);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(g.Points[i].X, c.x[i], 1e-6) << i;
    EXPECT_NEAR(g.Points[0].Percent, c.percent[0], 1e-6);
    EXPECT_NEAR(g.Points[3].Percent, c.percent[1], 1e-6);
  }
  // After the loop the read-out labels are still German, as set in SetUp.
  EXPECT_EQ(editor->View().ReadOut.Label, "Temp");
  EXPECT_EQ(editor->View().ReadOut.OutputCaption, " - Ausgang");
}

// The caption and questions follow the file and the change flags.
TEST_F(PtTcEditorTest, TitleAndQuestionsFollowFileAndFlags)
{
  Open(Tc);
  editor->Document().FileRead("/plant/tanks/tank1.dat");
  PtTcView v = editor->View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K738-TC - tank1.dat");
  EXPECT_FALSE(v.AskSave);
  // An edit adds the trailing asterisk and makes both the save and the transmit question due.
  editor->SetCharacteristic(1);
  v = editor->View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K738-TC - tank1.dat *");
  EXPECT_TRUE(v.AskSave);
  EXPECT_TRUE(v.AskTransmit);

  // A device read clears only deviceChanged and leaves dataChanged set.
  editor->Document().DeviceRead();
  EXPECT_TRUE(dataChanged);
  EXPECT_FALSE(deviceChanged);
  editor->Document().SaveNameChosen("C:\\data\\tank2.dat");
  // Choosing a name and writing the file clears both flags and puts the new name into the title.
  editor->Document().FileWritten();
  v = editor->View();
  EXPECT_EQ(v.Title, "Parmix :: VEXA-K738-TC - tank2.dat");
  EXPECT_FALSE(v.AskSave || v.AskTransmit);

  // A unit switch changes nothing in the record.
  editor->SetTempUnit(F);
  EXPECT_FALSE(dataChanged || deviceChanged);
}

TEST_F(PtTcEditorTest, TerminalHintsUseTheUnitsTexts)
{
  Open(Pt);
  // TerminalHint maps a point in the wiring picture to the text of the terminal there. A point on
  // no terminal gives an empty string, and the texts follow a language switch without reopening.
  EXPECT_EQ(editor->TerminalHint(70, 20), "(7) Versorgung +");
  EXPECT_EQ(editor->TerminalHint(50, 120), "(2) Eingang");
  EXPECT_EQ(editor->TerminalHint(0, 0), "");
  AppLocalizer().SetLanguage("en");
  EXPECT_EQ(editor->TerminalHint(90, 10), "(8) Power Supply -");
}

// What a device read shows: the read chain's checks on the sensor and connection codes, then
// DeviceRead. Unknown Pt codes become Pt 100; an unknown thermocouple code (0) selects nothing.
TEST_F(PtTcEditorTest, DeviceReadShowsTheCheckedCodes)
{
  struct Case {
    const PtTcKind* kind;
    std::uint8_t sensor, anschluss; // as the device sent them
    std::string shownSensor, shownConnection;
    std::uint8_t storedSensor, storedAnschluss;
  };
  const std::vector<Case> cases{
      {&Pt, 9, 2, "Pt 200    (TK 3850)", "2-Leiter", 9, 2},
      {&Pt, 2, 1, "Pt 100    (TK 3850)", "3-Leiter", 0, 1},
      {&Pt, 33, 3, "JPt 100   (TK 3916)", "4-Leiter", 33, 0},
      {&Tc, 20, 1, "Thermoelement Typ R", "intern", 20, 1},
      {&Tc, 2, 2, "<none>", "aus", 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind->UnitName) + " " + std::to_string(c.sensor));
    Open(*c.kind);
    // The connection is moved off its default first, so the one shown afterwards must come from
    // the record DeviceRead finds.
    editor->SelectConnection(1);
    // The read chain's checks run before DeviceRead: Pt code 2 becomes 0, Pt connection 3 becomes
    // 0, and Tc code 2 becomes 0, which has no row.
    params.Sensor = SensorCodeAsRead(c.kind->Kind, params.Firmware, c.sensor);
    params.Anschluss = AnschlussAsRead(c.kind->Kind, params.Firmware, params.Sensor, c.anschluss);
    editor->Document().DeviceRead();
    const PtTcView v = editor->View();
    EXPECT_EQ(SelectedText(v.Sensors), c.shownSensor);
    EXPECT_EQ(SelectedText(v.Connections), c.shownConnection);
    EXPECT_EQ(params.Sensor, c.storedSensor);
    EXPECT_EQ(params.Anschluss, c.storedAnschluss);
  }
}
