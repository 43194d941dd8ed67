/*
 * Tests CompareRecords, which takes two parameter records, each tagged with its device kind and
 * with whether it came from a data set or a device read. It returns the differing fields with
 * localized labels and value texts, plus groups of fields left out, each with a reason. The
 * fixture sets the German language before and after each test because the expected labels and
 * texts are German unless a test switches. Helpers extract the difference names, the left-out
 * group for one reason, or the single difference. DeviceRead builds a record shaped like a device
 * read, with serial, text, firmware and PC mode set.
 */
#include "compare/DeviceComparison.h"

#include "i18n/Localizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

using Source = ComparedRecord::Source;

class DeviceComparisonTest : public ::testing::Test {
protected:
  void SetUp() override { AppLocalizer().SetLanguage("de"); }
  void TearDown() override { AppLocalizer().SetLanguage("de"); }

  static std::vector<std::string> Names(const DeviceComparison& c)
  {
    std::vector<std::string> names;
    for (const ComparedDifference& d : c.Differences)
      names.emplace_back(d.Field->Name);
    return names;
  }
  // Returns the first left-out group with the given reason, or nullptr when that reason does not
  // apply.
  static const LeftOutFields* LeftOut(const DeviceComparison& c, LeftOutFields::Reason why)
  {
    for (const LeftOutFields& l : c.LeftOut)
      if (l.Why == why)
        return &l;
    return nullptr;
  }
  // Records a failure unless there is exactly one difference, then returns the first.
  static const ComparedDifference& Only(const DeviceComparison& c)
  {
    EXPECT_EQ(c.Differences.size(), 1U);
    return c.Differences.front();
  }
};

// A device read as the session returns it: PC mode, identity set.
TDeviceParams DeviceRead(DeviceKind kind)
{
  TDeviceParams p = DefaultParams(kind);
  p.SerialNo = 12345678;
  p.DeviceText.assign("KV73000 V2");
  // 0x210 is newer than the 0x150 firmware that lacks the output range fields below.
  p.Firmware = 0x210;
  p.PcMode = 1;
  return p;
}

TEST_F(DeviceComparisonTest, WhatIsComparedDependsOnWhereEachSideComesFrom)
{
  const TDeviceParams newDataSet = DefaultParams(DeviceKind::Universal);
  TDeviceParams savedFromDevice = DeviceRead(DeviceKind::Universal);
  savedFromDevice.PcMode = 0; // a data set holds no mode: not compared
  TDeviceParams device = DeviceRead(DeviceKind::Universal);
  device.Firmware = 0x220;
  device.DipMbEnde = 400.0F;
  TDeviceParams otherDevice = DeviceRead(DeviceKind::Universal);
  otherDevice.SerialNo = 87654321;

  struct Case {
    const char* name;
    const TDeviceParams& left;
    Source leftFrom;
    const TDeviceParams& right;
    Source rightFrom;
    std::vector<std::string> differences;
    bool identityLeftOut;
    bool dipLeftOut;
  };
  // Identity fields are left out whenever a side is a new data set, and the DIP block is left out
  // unless both sides are device reads. So only two device reads report SerialNo and DipMbEnde,
  // and a data set saved from a device reports only the firmware change, 0x210 against 0x220.
  const std::vector<Case> cases{
      {"two new data sets", newDataSet, Source::DataSet, newDataSet, Source::DataSet, {}, true, true},
      // Serial number 0: the data set never came from a device, so firmware and serial are not differences.
      {"new data set and device", newDataSet, Source::DataSet, device, Source::Device, {}, true, true},
      {"data set saved from a device", savedFromDevice, Source::DataSet, device, Source::Device, {"Firmware"}, false, true},
      {"two device reads", device, Source::Device, otherDevice, Source::Device,
       {"SerialNo", "Firmware", "DipMbEnde"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeviceComparison result = CompareRecords({c.left, DeviceKind::Universal, c.leftFrom},
                                                   {c.right, DeviceKind::Universal, c.rightFrom}, {});
    EXPECT_EQ(Names(result), c.differences);
    EXPECT_EQ(result.Equal(), c.differences.empty());
    EXPECT_FALSE(result.KindsDiffer);
    EXPECT_EQ(LeftOut(result, LeftOutFields::Reason::Identity) != nullptr, c.identityLeftOut);
    EXPECT_EQ(LeftOut(result, LeftOutFields::Reason::DipBlock) != nullptr, c.dipLeftOut);
  }
}

TEST_F(DeviceComparisonTest, DifferencesAreReadableInTheUsersLanguageAndUnit)
{
  TDeviceParams window = DefaultParams(DeviceKind::Universal);
  window.MbEnde = 150.0F;
  TDeviceParams device = DeviceRead(DeviceKind::Universal);
  device.MbEnde = 100.0F;

  const DeviceComparison german = CompareRecords({window, DeviceKind::Universal, Source::DataSet},
                                                 {device, DeviceKind::Universal, Source::Device}, {});
  const ComparedDifference& de = Only(german);
  EXPECT_EQ(de.Field->Name, "MbEnde");
  EXPECT_EQ(de.Label, "Messbereichsende");
  // With default options the values print in °C, and the label follows the localizer language.
  EXPECT_EQ(de.LeftText, "150 °C");
  EXPECT_EQ(de.RightText, "100 °C");

  AppLocalizer().SetLanguage("en");
  // 150 °C is 150 * 1.8 + 32 = 302 °F and 100 °C is 212 °F; the labels turn English because the
  // localizer was switched first.
  const ProtocolOptions fahrenheit{"en", TempUnit::Fahrenheit, '.'};
  const DeviceComparison english = CompareRecords({window, DeviceKind::Universal, Source::DataSet},
                                                  {device, DeviceKind::Universal, Source::Device}, fahrenheit);
  const ComparedDifference& en = Only(english);
  EXPECT_EQ(en.Label, "End of measuring range");
  EXPECT_EQ(en.LeftText, "302 °F");
  EXPECT_EQ(en.RightText, "212 °F");
}

TEST_F(DeviceComparisonTest, CodesAreShownByTheirNames)
{
  TDeviceParams window = DefaultParams(DeviceKind::Universal);
  TDeviceParams device = DeviceRead(DeviceKind::Universal);
  device.Sensor = 4; // thermocouple type K
  device.Ausgang = 1;
  device.Kennlinie = 1;
  device.MessStelle.assign("TT 101");
  const DeviceComparison result = CompareRecords({window, DeviceKind::Universal, Source::DataSet},
                                                 {device, DeviceKind::Universal, Source::Device}, {});
  // Differences come in field order, not in the order the fields were changed. A text is shown
  // quoted, a sensor code by its table name, and the characteristic by its word.
  ASSERT_EQ(Names(result), (std::vector<std::string>{"MessStelle", "Sensor", "Kennlinie", "Ausgang"}));
  EXPECT_EQ(result.Differences[0].RightText, "\"TT 101\"");
  EXPECT_EQ(result.Differences[1].LeftText, "Pt 100");
  EXPECT_EQ(result.Differences[1].RightText, "Thermoelement Typ K");
  EXPECT_EQ(result.Differences[2].LeftText, "steigend");
  EXPECT_EQ(result.Differences[2].RightText, "fallend");
  EXPECT_NE(result.Differences[3].LeftText, result.Differences[3].RightText);
}

TEST_F(DeviceComparisonTest, FieldsOneKindOrFirmwareLacksAreLeftOutAndNamed)
{
  TDeviceParams universal = DefaultParams(DeviceKind::Universal);
  const TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  const DeviceComparison kinds = CompareRecords({universal, DeviceKind::Universal, Source::DataSet},
                                                {pt, DeviceKind::Pt, Source::DataSet}, {});
  // Differing kinds alone make the comparison unequal, and KindsText names both models.
  EXPECT_TRUE(kinds.KindsDiffer);
  EXPECT_FALSE(kinds.Equal());
  EXPECT_EQ(kinds.KindsText, "Die Gerätearten sind verschieden: KV 73000 und KV 73200.");
  const LeftOutFields* lacks = LeftOut(kinds, LeftOutFields::Reason::KindLacks);
  ASSERT_NE(lacks, nullptr);
  std::vector<std::string> lacking;
  for (const RecordField* f : lacks->Fields)
    lacking.emplace_back(f->Name);
  // These universal-only fields are listed under KindLacks instead of being compared.
  EXPECT_EQ(lacking, (std::vector<std::string>{"ManTemp", "Ofs2Wire", "KlText", "KlCode", "KlSignal", "KlPunkte",
                                               "OutAnfang", "OutEnde"}));
  EXPECT_NE(lacks->Text.find("KV 73200"), std::string::npos) << lacks->Text;

  TDeviceParams oldDevice = DeviceRead(DeviceKind::Universal);
  oldDevice.Firmware = 0x150;
  universal.OutEnde = 5.0F;
  const DeviceComparison firmware = CompareRecords({universal, DeviceKind::Universal, Source::DataSet},
                                                   {oldDevice, DeviceKind::Universal, Source::Device}, {});
  // Firmware 0x150 lacks OutAnfang and OutEnde, so the changed OutEnde is left out with the
  // firmware note and the records still compare equal.
  EXPECT_TRUE(firmware.Equal());
  const LeftOutFields* older = LeftOut(firmware, LeftOutFields::Reason::FirmwareLacks);
  ASSERT_NE(older, nullptr);
  EXPECT_EQ(older->Fields.size(), 2U);
  EXPECT_EQ(older->Text, "Ausgangsbereich Anfang, Ausgangsbereich Ende: erst ab Firmware 2.00.");
}

TEST_F(DeviceComparisonTest, KindsThatDifferCompareCodesByWhatTheyShow)
{
  TDeviceParams universal = DefaultParams(DeviceKind::Universal);
  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  universal.Sensor = 1; // Pt 1000
  pt.Sensor = 1;        // Pt 1000 (TK 3850): the same code, another text
  // Across kinds the Sensor field is compared by its shown text, so the same code 1 differs
  // because the Pt table names it with its coefficient.
  const DeviceComparison result = CompareRecords({universal, DeviceKind::Universal, Source::DataSet},
                                                 {pt, DeviceKind::Pt, Source::DataSet}, {});
  ASSERT_FALSE(result.Differences.empty());
  EXPECT_EQ(result.Differences[0].Field->Name, "Sensor");
  EXPECT_EQ(result.Differences[0].LeftText, "Pt 1000");
  EXPECT_EQ(result.Differences[0].RightText, "Pt 1000  (TK 3850)");
}

} // namespace
