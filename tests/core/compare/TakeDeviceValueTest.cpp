/*
 * Checks that taking device values into an open editor makes the data set match the device, and
 * that each taken value passes the same checks as typed input. The fixture's editor writes into
 * params and raises dataChanged when it does. device starts as a copy of params, so only the
 * fields a test changes differ, plus the serial number. Each test compares data set and device
 * with CompareRecords, takes the device's values through the editor, and compares again.
 */
#include "compare/TakeDeviceValue.h"

#include "i18n/Localizer.h"
#include "kv73000/UniversalEditor.h"
#include "ptc/PtTcEditor.h"
#include "ptc/PtTcKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

using Source = ComparedRecord::Source;

// Turns field pointers into their names so a failed expectation prints readable names.
std::vector<std::string> Names(const std::vector<const RecordField*>& fields)
{
  std::vector<std::string> names;
  for (const RecordField* f : fields)
    names.emplace_back(f->Name);
  return names;
}

// Dereferences the lookup unchecked, so only names known to the field table may be passed.
const RecordField& Field(const char* name) { return *FindRecordField(name); }

class TakeDeviceValueTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    AppLocalizer().SetLanguage("de");
    editor.Start();
    dataChanged = false;
    device = params;
    // Gives the device a serial number the data set lacks, so identity always differs and must
    // never be taken.
    device.SerialNo = 4711;
    device.Firmware = params.Firmware;
  }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  DeviceComparison Compare() const
  {
    return CompareRecords({params, DeviceKind::Universal, Source::DataSet}, {device, DeviceKind::Universal, Source::Device},
                          {});
  }

  TDeviceParams params;
  TDeviceParams device;
  bool dataChanged = false;
  bool deviceChanged = false;
  UniversalEditor editor{params, dataChanged, deviceChanged};
};

TEST_F(TakeDeviceValueTest, TakingAllMakesTheWindowEqualTheDevice)
{
  device.MessStelle.assign("TT 101");
  device.Sensor = 4; // thermocouple type K, whose range and connection list differ from Pt 100's
  device.Anschluss = 1;
  device.MbAnfang = -100.0F;
  device.MbEnde = 1200.0F; // beyond Pt 100's 850 °C: taken only because the sensor comes first
  device.ManTemp = 25.0F;
  device.Ausgang = 9; // adjustable current output
  device.OutAnfang = 4.0F;
  device.OutEnde = 12.5F;
  device.Fehler = 3;
  device.Kennlinie = 1;
  const DeviceComparison before = Compare();
  ASSERT_GE(before.Differences.size(), 10U);

  EXPECT_TRUE(TakeAllDeviceValues(editor, device, before.Differences).empty());
  // The message after << is only built when the check fails, so front() is only reached when
  // differences remain.
  EXPECT_TRUE(Compare().Equal()) << Compare().Differences.front().Field->Name;
  EXPECT_TRUE(dataChanged);
  const UniversalView view = editor.View();
  // Selected indexes the sensor list, so the German sensor name shows which sensor the window now
  // selects.
  EXPECT_EQ(view.Sensors.Items[static_cast<std::size_t>(view.Sensors.Selected)], "Thermoelement Typ K");
  EXPECT_EQ(view.Tag, "TT 101");
}

TEST_F(TakeDeviceValueTest, ATakenValueIsCheckedLikeATypedOne)
{
  struct Case {
    const char* field;
    void (*change)(TDeviceParams&);
    bool taken;
    float rangeEndAfter;
  };
  const std::vector<Case> cases{
      {"MbEnde", [](TDeviceParams& d) { d.MbEnde = 150.0F; }, true, 150.0F},
      // The window clamps a range end beyond the sensor's limit, as it does a typed one.
      {"MbEnde", [](TDeviceParams& d) { d.MbEnde = 2000.0F; }, false, 850.0F},
      // A sensor the window does not offer stays as it was.
      {"Sensor", [](TDeviceParams& d) { d.Sensor = 99; }, false, 100.0F},
      // Identity is the device's own.
      {"SerialNo", [](TDeviceParams&) {}, false, 100.0F},
  };
  const TDeviceParams start = params;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.taken ? " taken" : " refused"));
    // Resetting params and redrawing the window gives each case the same starting state.
    params = start;
    editor.ShowData();
    TDeviceParams d = device;
    c.change(d);
    // The 2000 case expects false and still a changed range end, so a value clamped to 850 does
    // not count as taken.
    EXPECT_EQ(TakeDeviceValue(editor, d, Field(c.field)), c.taken);
    EXPECT_EQ(params.MbEnde, c.rangeEndAfter);
    EXPECT_EQ(params.Sensor, 0);
    EXPECT_EQ(params.SerialNo, 0U);
  }
}

TEST_F(TakeDeviceValueTest, FahrenheitWindowTakesTheDevicesCelsiusValue)
{
  // Only the display unit changes; the stored values stay in Celsius, so -50 and 150 come through
  // unconverted.
  editor.SetTempUnit(TempUnit::Fahrenheit);
  device.MbAnfang = -50.0F;
  device.MbEnde = 150.0F;
  device.Sensor = 1; // Pt 1000
  EXPECT_TRUE(TakeAllDeviceValues(editor, device, Compare().Differences).empty());
  EXPECT_EQ(params.MbAnfang, -50.0F);
  EXPECT_EQ(params.MbEnde, 150.0F);
}

TEST(TakeDeviceValuePtTc, ThePtWindowTakesThroughItsOwnEditor)
{
  AppLocalizer().SetLanguage("de");
  TDeviceParams params;
  bool dataChanged = false;
  bool deviceChanged = false;
  // The Pt window takes values through its own editor.
  PtTcEditor editor(PtWindowKind(), params, dataChanged, deviceChanged);
  editor.Start();
  TDeviceParams device = params;
  device.Sensor = 1; // Pt 1000 (TK 3850)
  device.MbEnde = 400.0F;
  device.Ausgang = 2;
  device.Fehler = 1;
  const DeviceComparison before =
      CompareRecords({params, DeviceKind::Pt, Source::DataSet}, {device, DeviceKind::Pt, Source::Device}, {});
  EXPECT_EQ(Names(TakeAllDeviceValues(editor, device, before.Differences)), std::vector<std::string>{});
  EXPECT_TRUE(
      CompareRecords({params, DeviceKind::Pt, Source::DataSet}, {device, DeviceKind::Pt, Source::Device}, {}).Equal());
  EXPECT_TRUE(dataChanged);
}

} // namespace
