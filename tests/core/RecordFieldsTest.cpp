/*
 * Checks the named-field table over TDeviceParams. Each field is found by its exact name, and text
 * set into it is parsed by the field's type and read back as an integer, single or string. Refused
 * text leaves the parameters unchanged. Each field is also placed in or out of a device kind's
 * data set and the header. Strings must be UTF-8 within the field's bytes, and singles must print
 * as text that reads back exactly.
 */
#include "RecordFields.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace parmix;

TEST(RecordFields, EveryFieldIsNamedOnceInRecordOrder)
{
  const auto& fields = AllRecordFields();
  EXPECT_EQ(fields.front().Name, "HdrType");
  EXPECT_EQ(fields.back().Name, "OutEnde");
  for (const RecordField& f : fields)
    EXPECT_EQ(FindRecordField(f.Name), &f) << f.Name;
  EXPECT_EQ(FindRecordField("sensor"), nullptr); // names are case-sensitive
  EXPECT_FALSE(FindRecordField("PcMode")->InDataSetFile);
  EXPECT_TRUE(FindRecordField("OutAnfang")->InDataSetFile);
}

TEST(RecordFields, SetAndGetByType)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  struct Case { const char* field; const char* text; FieldValue expected; };
  // Integers accept decimal and 0x-prefixed text. A fixed-width text reads back padded with blanks
  // to its width, as KlText shows.
  const Case cases[] = {
      {"Sensor", "9", 9LL},
      {"Firmware", "0x01F0", 0x01F0LL},
      {"SerialNo", "4294967295", 4294967295LL},
      {"MbAnfang", "-12.5", -12.5F},
      {"MessStelle", "TT 101", std::string("TT 101")},
      {"KlText", "Ni100", std::string("Ni100           ")},
  };
  for (const Case& c : cases) {
    const RecordField* f = FindRecordField(c.field);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(SetField(p, *f, c.text), "") << c.field;
    EXPECT_EQ(GetField(p, *f), c.expected) << c.field;
  }
}

TEST(RecordFields, RefusesValuesTheTypeCannotHold)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  const TDeviceParams before = p;
  // Each text is out of range, not a number, uses a decimal comma, or is 16 bytes and too long for
  // MessStelle. The two KlPunkte texts have a point without its second value or a fractional first
  // value. After all of them p must still equal its copy.
  const std::pair<const char*, const char*> cases[] = {
      {"Sensor", "256"}, {"Sensor", "-1"}, {"Sensor", "abc"}, {"Sensor", ""}, {"RangeAux", "65536"},
      {"MbEnde", "1e40"}, {"MbEnde", "nan"}, {"MbEnde", "12,5"}, {"MessStelle", "0123456789abcdef"},
      {"KlPunkte", "1:2,3"}, {"KlPunkte", "1.5:2"},
  };
  for (const auto& [field, text] : cases)
    EXPECT_NE(SetField(p, *FindRecordField(field), text), "") << field << "=" << text;
  EXPECT_EQ(p, before);
}

TEST(RecordFields, PointsAreSetFromTheFront)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  // Points are x:y pairs separated by commas and fill KlPunkte from index 0; later points keep
  // their values.
  ASSERT_EQ(SetField(p, *FindRecordField("KlPunkte"), "-10:50.5,20:60"), "");
  EXPECT_EQ(p.KlPunkte[0], (TKlPunkt{-10, 50.5F}));
  EXPECT_EQ(p.KlPunkte[1], (TKlPunkt{20, 60.0F}));
  EXPECT_EQ(p.KlPunkte[2], DefaultParams(DeviceKind::Universal).KlPunkte[2]);
}

TEST(RecordFields, SingleTextReadsBackTheSameSingle)
{
  // Tiny and huge values alike must survive the trip to text and back unchanged, while whole
  // values print without a decimal part, e.g. 100.
  for (float v : {0.1F, 18.5F, 390.5F, -1000.0F, 3.14159274F, 1e-7F, 1.0e37F}) {
    const std::string text = SingleText(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
  EXPECT_EQ(SingleText(100.0F), "100");
}

TEST(RecordFields, WhichFileHoldsAFieldAndWhichAreHeader)
{
  // OutAnfang and OutEnde are only in the universal data set and PcMode and DipSensor are in none;
  // of the fields shown, only the two Hdr ones are header fields.
  const struct { const char* field; bool universal; bool shortFile; bool header; } cases[] = {
      {"HdrType", true, true, true},      {"HdrCodeHigh", true, true, true}, {"MessStelle", true, true, false},
      {"KlPunkte", true, true, false},    {"OutAnfang", true, false, false}, {"OutEnde", true, false, false},
      {"PcMode", false, false, false},    {"DipSensor", false, false, false},
  };
  for (const auto& c : cases) {
    const RecordField* f = FindRecordField(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    EXPECT_EQ(IsInDataSetOf(*f, DeviceKind::Universal), c.universal) << c.field;
    EXPECT_EQ(IsInDataSetOf(*f, DeviceKind::Pt), c.shortFile) << c.field;
    EXPECT_EQ(IsInDataSetOf(*f, DeviceKind::Thermocouple), c.shortFile) << c.field;
    EXPECT_EQ(IsHeaderField(*f), c.header) << c.field;
  }
}

TEST(RecordFields, TextsAreUtf8WithinTheirBytes)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  const RecordField& tag = *FindRecordField("MessStelle");
  // The two-byte ü is accepted and stored as given.
  EXPECT_EQ(SetField(p, tag, "T\xC3\xBCr 1"), "");
  EXPECT_EQ(p.MessStelle.text(), "T\xC3\xBCr 1");
  const TDeviceParams before = p;
  EXPECT_NE(SetField(p, tag, "T\xFCr"), "");                       // not UTF-8
  EXPECT_NE(SetField(p, tag, "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), ""); // 8 characters, 16 bytes
  EXPECT_NE(SetField(p, *FindRecordField("KlText"), "0123456789abcdefg"), "");
  EXPECT_EQ(p, before);
  // At 14 bytes this text fits KlText, while the 17-byte text above was refused.
  EXPECT_EQ(SetField(p, *FindRecordField("KlText"), "Ni1000 \xC3\xA9t\xC3\xA9 x"), "");
}
