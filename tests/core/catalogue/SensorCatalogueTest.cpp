/*
 * Checks the sensor catalogue functions against the fixed sensor tables. It covers which universal
 * rows each firmware offers, how the built list names and indexes them, and when a previous
 * selection survives. It also covers how codes read from a device map back to offered rows, unit
 * conversion with range limits and span texts, and the connection choices each sensor shows. The
 * anonymous-namespace helpers build expected row lists from inclusive ranges so each firmware case
 * stays short. The tests share no state, but their expectations depend on the row order of
 * SensorTable, PtSensorTable and TcSensorTable.
 */
#include "sensors/SensorCatalogue.h"
#include "sensors/UniversalSensorTable.h"
#include "sensors/PtSensorTable.h"
#include "sensors/TcSensorTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace parmix;

namespace {

// Inclusive on both ends: Range(16, 31) yields 16 values, and first greater than last yields an
// empty vector.
std::vector<int> Range(int first, int last)
{
  std::vector<int> v;
  for (int i = first; i <= last; ++i)
    v.push_back(i);
  return v;
}

// Concatenates the parts in argument order; order matters because OfferedRows results are compared
// element by element. For example, Join({Range(0, 3), {44}}) is 0, 1, 2, 3, 44.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
  std::vector<int> v;
  for (const auto& p : parts)
    v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Reads only the first count() slots of SensorIndex, which are the table rows the list offers, in
// list order; the unused slots are checked separately.
std::vector<int> OfferedRows(const SensorList& list)
{
  std::vector<int> rows;
  for (int k = 0; k < list.count(); ++k)
    rows.push_back(list.SensorIndex[static_cast<std::size_t>(k)]);
  return rows;
}

} // namespace

TEST(SensorList, OfferedRowsByFirmware)
{
  // 4 + 4 + 22 + 1 rows give 31. Rows 16 to 31 also sit in the middle of both the old and the new
  // list.
  const std::vector<int> oldRows = Join({Range(0, 3), Range(8, 11), Range(16, 37), {44}});
  const std::vector<int> gapRows = Range(16, 31);
  const std::vector<int> newRows = Join({Range(4, 7), Range(12, 31), Range(38, 43), {45}});
  struct Case { std::uint16_t firmware; const std::vector<int>& rows; };
  // Each boundary is given in both decimal and hex: 0x0199 is 409 and 0x0200 is 512. So firmware
  // up to 408 offers the old rows, 409 through 512 only rows 16 to 31, and 513 and above the new
  // rows.
  const std::vector<Case> cases{
      {0x0000, oldRows}, {0x0150, oldRows}, {408, oldRows},     {409, gapRows},  {0x0199, gapRows},
      {0x0200, gapRows}, {512, gapRows},    {513, newRows},     {0x0201, newRows}, {0x9999, newRows},
  };
  for (const Case& c : cases) {
    const SensorList list = BuildSensorList(DeviceKind::Universal, "de", c.firmware);
    // std::hex makes a failing case print its firmware the way the table above writes most of
    // them.
    EXPECT_EQ(OfferedRows(list), c.rows) << std::hex << c.firmware;
    // Every slot past count() up to kSensorIndexSize must hold -1.
    for (int k = list.count(); k < kSensorIndexSize; ++k)
      EXPECT_EQ(list.SensorIndex[static_cast<std::size_t>(k)], -1);
  }
  EXPECT_EQ(oldRows.size(), 31U);
  EXPECT_EQ(newRows.size(), 31U);
  EXPECT_EQ(gapRows.size(), 16U);
}

TEST(SensorList, DefaultFirmwareStartsWithPt100OfSpanTen)
{
  // The new list starts with row 4 (Pt 100, MinSpanne 10) rather than row 0, whose MinSpanne is
  // 50.
  const SensorList list = BuildSensorList(DeviceKind::Universal, "en", 0x9999);
  ASSERT_GT(list.count(), 0);
  EXPECT_EQ(list.Names[0], "Pt 100");
  const TSensorEntry* first = SelectedEntry(DeviceKind::Universal, list, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->MinSpanne, 10.0F);
  // SelectedEntry returns nullptr for any position outside 0 to count() - 1; this list has 31
  // entries, so 31 is already out of range.
  EXPECT_EQ(SelectedEntry(DeviceKind::Universal, list, 31), nullptr);
  EXPECT_EQ(SelectedEntry(DeviceKind::Universal, list, -1), nullptr);
  EXPECT_EQ(SelectedEntry(DeviceKind::Universal, list, 100), nullptr);
}

TEST(SensorList, NamesFollowTheLanguage)
{
  // Position 12 of the firmware-0x9999 list is row 20, thermocouple type J.
  EXPECT_EQ(BuildSensorList(DeviceKind::Universal, "de", 0x9999).Names[12], "Thermoelement Typ J");
  EXPECT_EQ(BuildSensorList(DeviceKind::Universal, "en", 0x9999).Names[12], "Thermocouple Type J");
  EXPECT_EQ(BuildSensorList(DeviceKind::Universal, "fr", 0x9999).Names[12], "Thermocouple typ J");
  EXPECT_EQ(BuildSensorList(DeviceKind::Universal, "it", 0x9999).Names[12], "Thermocouple Type J");
  // Position 6 is the last of the seven Pt rows, so the Pt list keeps the table order.
  EXPECT_EQ(BuildSensorList(DeviceKind::Pt, "en", 0).Names[6], "JPt 100   (Tc 3916)");
  EXPECT_EQ(BuildSensorList(DeviceKind::Thermocouple, "fr", 0).Names[0], "Thermocouple typ K");
}

TEST(SensorList, PtAndThermocoupleListsHoldTheWholeTable)
{
  for (std::uint16_t firmware : {0x0000, 0x0200, 0x9999}) {
    // Pt and thermocouple lists take every table row whatever the firmware: 7 and 13 entries.
    EXPECT_EQ(BuildSensorList(DeviceKind::Pt, "de", firmware).count(), 7);
    EXPECT_EQ(BuildSensorList(DeviceKind::Thermocouple, "de", firmware).count(), 13);
  }
}

TEST(SensorList, KeepsThePreviousPositionOnlyWhenValid)
{
  struct Case { DeviceKind kind; std::uint16_t firmware; int previous; int selected; };
  // A previous position is kept only if it is below the new list's count. The firmware-0x9999 list
  // has 31 entries, so 30 stays and 31 becomes -1. The firmware-0x0200 list has 16, so 20 is
  // dropped and 15 kept. The Pt list has 7 entries, so 7 is dropped.
  const std::vector<Case> cases{
      {DeviceKind::Universal, 0x9999, 30, 30}, {DeviceKind::Universal, 0x9999, 31, -1},
      {DeviceKind::Universal, 0x0200, 20, -1}, {DeviceKind::Universal, 0x0200, 15, 15},
      {DeviceKind::Universal, 0x9999, -1, -1}, {DeviceKind::Pt, 0, 6, 6},
      {DeviceKind::Pt, 0, 7, -1},              {DeviceKind::Thermocouple, 0, 12, 12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BuildSensorList(c.kind, "de", c.firmware, c.previous).Selected, c.selected) << c.previous;
}

TEST(SensorList, FindsEntriesByCode)
{
  const SensorList list = BuildSensorList(DeviceKind::Universal, "de", 0x9999);
  // Code 0 is row 4 at position 0, and code 30 is row 45, the last of the 31 positions.
  EXPECT_EQ(ListPositionOfCode(DeviceKind::Universal, list, 0), 0);
  EXPECT_EQ(ListPositionOfCode(DeviceKind::Universal, list, 30), 30);
  EXPECT_EQ(ListPositionOfCode(DeviceKind::Universal, list, 99), -1);
  // The same code resolves to a different row by firmware: row 4 for new firmware, row 0 for old.
  // It resolves to nothing for 0x0200, whose list holds only rows 16 to 31.
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Universal, 0x9999, 0), &SensorTable[4]);
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Universal, 0x0150, 0), &SensorTable[0]);
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Universal, 0x0200, 0), nullptr);
  // Pt code 9 is the second Pt row and code 2 is in no Pt row. Thermocouple code 53 is the third
  // thermocouple row and code 0 is in none.
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Pt, 0, 9), &PtSensorTable[1]);
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Pt, 0, 2), nullptr);
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Thermocouple, 0, 0), nullptr);
  EXPECT_EQ(OfferedEntryOfCode(DeviceKind::Thermocouple, 0, 53), &TcSensorTable[2]);
}

TEST(SensorList, CodesAsADeviceReadStoresThem)
{
  struct Case { DeviceKind kind; std::uint16_t firmware; int code; int stored; };
  // An offered code is kept. In the Pt and universal cases an unoffered code becomes the code of
  // the first offered row: Pt row 0 has code 0, and the firmware-0x0200 list starts with type B,
  // code 14. The thermocouple case with code 0 stays 0.
  const std::vector<Case> cases{
      {DeviceKind::Pt, 0x0100, 9, 9},  {DeviceKind::Pt, 0x0100, 2, 0},
      {DeviceKind::Thermocouple, 0, 23, 23}, {DeviceKind::Thermocouple, 0, 0, 0},
      {DeviceKind::Universal, 0x9999, 9, 9}, {DeviceKind::Universal, 0x0200, 0, 14}, // first offered: type B
      {DeviceKind::Universal, 0x0150, 200, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SensorCodeAsRead(c.kind, c.firmware, static_cast<std::uint8_t>(c.code)), c.stored) << c.code;

  // For universal devices the connection value read is overridden by sensor: code 6 (mV) gives 2
  // and code 8 (potentiometer) gives 3. Thermocouple code 4 keeps 3, and code 0 keeps even 7. For
  // Pt devices 3 becomes 0 while 2 is kept.
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Universal, 0x9999, 6, 0), 2);  // mV
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Universal, 0x9999, 8, 0), 3);  // potentiometer
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Universal, 0x9999, 4, 3), 3);  // thermocouple, manual
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Universal, 0x9999, 0, 7), 7);  // taken as read
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Pt, 0, 0, 2), 2);
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Pt, 0, 0, 3), 0);
  EXPECT_EQ(AnschlussAsRead(DeviceKind::Thermocouple, 0, 4, 1), 1);
}

TEST(Units, ConversionAppliesOnlyToCelsiusRows)
{
  // Row 4 is in °C (Einheit 0), row 29 in mV (Einheit 2) and row 28 in ohms (Einheit 1); only the
  // °C row is converted.
  const TSensorEntry* pt100 = &SensorTable[4];
  const TSensorEntry* millivolt = &SensorTable[29];
  const TSensorEntry* ohm = &SensorTable[28];
  // Temperatures convert with the offset, as 100 * 9 / 5 + 32 = 212, while spans only scale, as 10
  // * 9 / 5 = 18.
  EXPECT_FLOAT_EQ(ToDisplayTemp(pt100, TempUnit::Fahrenheit, 100.0F), 212.0F);
  EXPECT_FLOAT_EQ(ToDisplaySpan(pt100, TempUnit::Fahrenheit, 10.0F), 18.0F);
  EXPECT_FLOAT_EQ(FromDisplayTemp(pt100, TempUnit::Fahrenheit, 212.0F), 100.0F);
  EXPECT_EQ(ToDisplayTemp(pt100, TempUnit::Celsius, 100.0F), 100.0F);
  EXPECT_EQ(ToDisplayTemp(millivolt, TempUnit::Fahrenheit, 50.0F), 50.0F);
  EXPECT_EQ(ToDisplaySpan(ohm, TempUnit::Fahrenheit, 100.0F), 100.0F);
  EXPECT_EQ(FromDisplayTemp(millivolt, TempUnit::Fahrenheit, 50.0F), 50.0F);
  // A null entry is converted as if it were a Celsius row: 0 °C gives 32 °F.
  EXPECT_FLOAT_EQ(ToDisplayTemp(nullptr, TempUnit::Fahrenheit, 0.0F), 32.0F);
}

TEST(Units, RangeLimitsAndSpanTexts)
{
  struct Case {
    const TSensorEntry* entry;
    TempUnit unit;
    RangeLimits limits;
    std::string_view spanText;
  };
  // Limits follow BeginMin = MinWert, BeginMax = MaxWert - MinSpan, EndMin = MinWert + MinSpan,
  // EndMax = MaxWert, in display units. For row 4 in °F: -200 gives -328 and 850 gives 1562, the
  // span is 18, so -310 and 1544. For row 21: -270 gives -454, 1372 gives 2501.6, and 50 gives 90.
  // Non-°C rows ignore the unit.
  const std::vector<Case> cases{
      {&SensorTable[4], TempUnit::Fahrenheit, {-328, 1544, -310, 1562, 18}, "min. Spanne = 18 °F !"},
      {&SensorTable[4], TempUnit::Celsius, {-200, 840, -190, 850, 10}, "min. Spanne = 10 °C !"},
      {&SensorTable[21], TempUnit::Fahrenheit, {-454, 2411.6F, -364, 2501.6F, 90}, "min. Spanne = 90 °F !"},
      {&SensorTable[29], TempUnit::Fahrenheit, {-100, 95, -95, 100, 5}, "min. Spanne = 5 mV !"},
      {&SensorTable[28], TempUnit::Fahrenheit, {0, 4900, 100, 5000, 100}, "min. Spanne = 100 Ohm !"},
      {&SensorTable[31], TempUnit::Celsius, {0, 90, 10, 100, 10}, "min. Spanne = 10 % !"},
      {&PtSensorTable[0], TempUnit::Celsius, {-200, 825, -175, 850, 25}, "min. Spanne = 25 °C !"},
      {&PtSensorTable[0], TempUnit::Fahrenheit, {-328, 1517, -283, 1562, 45}, "min. Spanne = 45 °F !"},
      {&TcSensorTable[3], TempUnit::Celsius, {250, 1720, 350, 1820, 100}, "min. Spanne = 100 °C !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry->NameDe);
    const RangeLimits l = RangeLimitsOf(*c.entry, c.unit);
    EXPECT_FLOAT_EQ(l.BeginMin, c.limits.BeginMin);
    EXPECT_FLOAT_EQ(l.BeginMax, c.limits.BeginMax);
    EXPECT_FLOAT_EQ(l.EndMin, c.limits.EndMin);
    EXPECT_FLOAT_EQ(l.EndMax, c.limits.EndMax);
    EXPECT_FLOAT_EQ(l.MinSpan, c.limits.MinSpan);
    // The text is the given prefix, " = ", the span and its unit, then " !".
    EXPECT_EQ(MinSpanText("min. Spanne", *c.entry, c.unit, ','), c.spanText);
  }
  // The prefix is taken as passed, and the separator argument changes nothing for a whole-number
  // span.
  EXPECT_EQ(MinSpanText("min. Span", SensorTable[4], TempUnit::Fahrenheit, '.'), "min. Span = 18 °F !");
}

TEST(Units, SpanCheckInDisplayUnits)
{
  // The first Pt row has a 25 °C minimum span, which is 45 °F, so 32 to 77 passes and 32 to 76.9
  // (a span of 44.9) fails.
  EXPECT_FALSE(SpanIsValid(PtSensorTable[0], TempUnit::Celsius, 0, 20));
  EXPECT_TRUE(SpanIsValid(PtSensorTable[0], TempUnit::Celsius, 0, 25));
  EXPECT_TRUE(SpanIsValid(PtSensorTable[0], TempUnit::Fahrenheit, 32, 77));
  EXPECT_FALSE(SpanIsValid(PtSensorTable[0], TempUnit::Fahrenheit, 32, 76.9F));
}

TEST(Units, SpecialButtons)
{
  // Row 45 is the editable characteristic row. Rows 28 to 31 (ohm, both mV inputs and
  // potentiometer) are the teach-in rows.
  EXPECT_TRUE(HasCharacteristicTable(SensorTable[45]));
  EXPECT_FALSE(HasCharacteristicTable(SensorTable[4]));
  for (int row : {28, 29, 30, 31})
    EXPECT_TRUE(HasTeachIn(SensorTable[static_cast<std::size_t>(row)])) << row;
  EXPECT_FALSE(HasTeachIn(SensorTable[4]));
}

TEST(Connection, ItemsLabelsAndCodes)
{
  // Only the resource ids are compared; the kv73000, kv73200 and kv73800 prefixes follow the
  // device kind.
  const auto ids = [](std::span<const ResourceString> items) {
    std::vector<std::string_view> v;
    for (const ResourceString& item : items)
      v.push_back(item.Id);
    return v;
  };
  using V = std::vector<std::string_view>;
  // The order matters, because positions from ConnectionItems are what AnschlussOfPosition and
  // ConnectionPositionOf translate.
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Universal, SensorTable[4])),
            (V{"kv73000.rs4leiter", "kv73000.rs3leiter", "kv73000.rs2leiter"}));
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Universal, SensorTable[21])),
            (V{"kv73000.rsintern", "kv73000.rsextern", "kv73000.rsaus", "kv73000.rsmanuell"}));
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Universal, SensorTable[30])), (V{"kv73000.rs2leiter"}));
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Universal, SensorTable[31])), (V{"kv73000.rs3leiter"}));
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Pt, PtSensorTable[0])),
            (V{"kv73200.rs4leiter", "kv73200.rs3leiter", "kv73200.rs2leiter"}));
  // The thermocouple device offers only two items, intern and aus, where the universal
  // thermocouple row offers four.
  EXPECT_EQ(ids(ConnectionItems(DeviceKind::Thermocouple, TcSensorTable[0])), (V{"kv73800.rsintern", "kv73800.rsaus"}));
  EXPECT_EQ(ConnectionItems(DeviceKind::Universal, SensorTable[31])[0].Builtin, "3-Leiter");
  // Thermocouple rows label the choice as compensation; other rows label it as connection.
  EXPECT_EQ(ConnectionLabel(DeviceKind::Universal, SensorTable[21]).Id, "kv73000.rskompensation");
  EXPECT_EQ(ConnectionLabel(DeviceKind::Universal, SensorTable[31]).Id, "kv73000.rsanschluss");
  EXPECT_EQ(ConnectionLabel(DeviceKind::Pt, PtSensorTable[0]).Builtin, "Anschluss");
  EXPECT_EQ(ConnectionLabel(DeviceKind::Thermocouple, TcSensorTable[0]).Builtin, "Kompensation");

  // The potentiometer stores 3, the mV inputs 2, whatever the position.
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Universal, SensorTable[31], 0), 3);
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Universal, SensorTable[29], 0), 2);
  // The universal thermocouple row stores its position unchanged, 3 for manuell, and so does Pt.
  // The thermocouple device maps position 1 (aus) to 2 and position 0 to 0.
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Universal, SensorTable[21], 3), 3);
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Pt, PtSensorTable[0], 2), 2);
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Thermocouple, TcSensorTable[0], 1), 2);
  EXPECT_EQ(AnschlussOfPosition(DeviceKind::Thermocouple, TcSensorTable[0], 0), 0);

  // This is the reverse mapping. The potentiometer's stored 3 shows at its only position, 0. A
  // stored value with no matching item gives -1, as 3 does for the Pt 100 rows.
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Universal, SensorTable[31], 3), 0);
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Universal, SensorTable[21], 3), 3);
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Universal, SensorTable[4], 3), -1);
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Pt, PtSensorTable[0], 2), 2);
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Pt, PtSensorTable[0], 3), -1);
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Thermocouple, TcSensorTable[0], 1), 0); // "extern" shows as "intern"
  EXPECT_EQ(ConnectionPositionOf(DeviceKind::Thermocouple, TcSensorTable[0], 2), 1);
}
