/*
 * Checks ComputeDipWord, which packs one device's settings into a DIP-switch word, for the
 * universal, Pt and thermocouple kinds, and checks DipInputsOf, which builds those inputs from a
 * device record. The cases fix the bit layout: the sensor code in the low bits, the connection
 * position times 8, the begin-value row times 32, the end-value row times 1024, the output code
 * times 65536, the characteristic at bit 18 and the error position at bit 19. Every input that
 * cannot be set on the switches is expected to give the word 7. The catalogue rows are taken by
 * index from the sensor tables, so each test depends on the order of those tables.
 */
#include "DipWord.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/UniversalSensorTable.h"
#include "sensors/PtSensorTable.h"
#include "sensors/TcSensorTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace parmix;

namespace {

// One expectation: a label printed on failure, the device kind, the inputs and the expected word.
struct Case {
  const char* what;
  DeviceKind kind;
  DipInputs inputs;
  std::uint32_t word;
};

void ExpectWords(const std::vector<Case>& cases)
{
  for (const Case& c : cases)
    EXPECT_EQ(ComputeDipWord(c.kind, c.inputs), c.word) << c.what;
}

// Rows of the catalogue of firmware 0x9999.
const TSensorEntry* const kPt100 = &SensorTable[4];
// Fixed indices into SensorTable; if the table's rows move, these point at other sensors.
const TSensorEntry* const kPt200 = &SensorTable[5];
const TSensorEntry* const kTypeK = &SensorTable[21];
const TSensorEntry* const kOhm = &SensorTable[28];
const TSensorEntry* const kMv100 = &SensorTable[29];
const TSensorEntry* const kMv1000 = &SensorTable[30];
const TSensorEntry* const kPoti = &SensorTable[31];

} // namespace

TEST(DipWord, Universal)
{
  const DeviceKind u = DeviceKind::Universal;
  // Worked case: Pt 100, 2-wire, -200 ... 1425 gives 16 (2·8) | 1·32 (begin row 1) | 63·1024 (end
  // row 63) | 3·65536 (output 3) | 1<<18 (falling) | 1<<19 (error 1).
  ExpectWords({
      // 1·8 (3-wire) | 0·32 (0 °C: begin row 8) | 0·1024 (100 °C: end row 10) | 1·65536 (4 ... 20 mA)
      {"Pt 100, 3-wire, 0 ... 100, 4 ... 20 mA", u, {kPt100, 1, 0, 100, 1, 0, 0}, 65544},
      {"Pt 100, 4-wire, 0 ... 100, all first items", u, {kPt100, 0, 0, 100, 0, 0, 0}, 0},
      {"Pt 100, 2-wire, -200 ... 1425, 0 ... 5 V, falling, error 1", u, {kPt100, 2, -200, 1425, 3, 1, 1},
       16u | 1u << 5 | 63u << 10 | 3u << 16 | 1u << 18 | 1u << 19},
      {"type K, extern, 0 ... 100", u, {kTypeK, 1, 0, 100, 0, 0, 0}, 4u | 8u},
      {"type K, aus", u, {kTypeK, 2, 0, 100, 0, 0, 0}, 4u | 16u},
      {"type K, manual cold junction", u, {kTypeK, 3, 0, 100, 0, 0, 0}, 7},
      {"Pt 200 has no DIP code", u, {kPt200, 0, 0, 100, 0, 0, 0}, 7},
      {"output 0 ... 10 mA (code 4)", u, {kPt100, 0, 0, 100, 4, 0, 0}, 7},
      {"error 3,5 mA absteuernd (position 2)", u, {kPt100, 0, 0, 100, 1, 0, 2}, 7},
      {"begin 10 °C is no table value", u, {kPt100, 0, 10, 100, 0, 0, 0}, 7},
      {"end 110 °C is no table value", u, {kPt100, 0, 0, 110, 0, 0, 0}, 7},
      {"no entry selected", u, {nullptr, 0, 0, 100, 0, 0, 0}, 7},
      {"connection position outside the list", u, {kPt100, 3, 0, 100, 0, 0, 0}, 7},
      {"no connection position", u, {kPt100, -1, 0, 100, 0, 0, 0}, 7},
      // ±1000 mV: -500 is looked up as -50 (begin row 5, code 6), 500 as 50 (end row 20, code 20).
      {"±1000 mV, -500 ... 500", u, {kMv1000, 0, -500, 500, 0, 0, 0}, 22u | 6u << 5 | 20u << 10},
      {"±1000 mV, -1000 ... 1000", u, {kMv1000, 0, -1000, 1000, 0, 0, 0}, 22u | 1u << 5 | 0u << 10},
      {"±1000 mV, -50 ... 50 are -5 ... 5 in the table", u, {kMv1000, 0, -50, 50, 0, 0, 0}, 22u | 14u << 5 | 29u << 10},
      {"±1000 mV, -55 is no table value", u, {kMv1000, 0, -55, 500, 0, 0, 0}, 7},
      {"±100 mV is looked up unscaled", u, {kMv100, 0, -50, 50, 0, 0, 0}, 6u | 6u << 5 | 20u << 10},
      {"±100 mV, -500 is no table value", u, {kMv100, 0, -500, 500, 0, 0, 0}, 7},
      {"potentiometer 0 ... 100 %", u, {kPoti, 0, 0, 100, 0, 0, 0}, 29u | 1u << 5 | 62u << 10},
      {"resistance 0 ... 5000 Ohm, 4-wire", u, {kOhm, 0, 0, 5000, 0, 0, 0}, 5u | 1u << 5 | 61u << 10},
      {"resistance end 5000.5 Ohm", u, {kOhm, 0, 0, 5000.5F, 0, 0, 0}, 7},
  });
}

TEST(DipWord, FahrenheitValuesAreConvertedBackFirst)
{
  // 32 °F and 212 °F convert back to 0 and 100 °C, so the word equals the Celsius case 8 + 65536 =
  // 65544.
  DipInputs in{kPt100, 1, FromDisplayTemp(kPt100, TempUnit::Fahrenheit, 32.0F),
               FromDisplayTemp(kPt100, TempUnit::Fahrenheit, 212.0F), 1, 0, 0};
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, in), 65544U);
  // The Pt kind has its own table, and its first row gives an all-zero word for 0 ... 100.
  const TSensorEntry* pt = &PtSensorTable[0];
  in = {pt, 0, FromDisplayTemp(pt, TempUnit::Fahrenheit, 32.0F), FromDisplayTemp(pt, TempUnit::Fahrenheit, 212.0F), 0, 0,
        0};
  EXPECT_EQ(ComputeDipWord(DeviceKind::Pt, in), 0U);
}

TEST(DipWord, Pt)
{
  const DeviceKind pt = DeviceKind::Pt;
  const TSensorEntry* pt100 = &PtSensorTable[0];
  // 0 ... 150 gives end code 12, so 12·1024 = 12288.
  ExpectWords({
      {"Pt 100, 4-wire, 0 ... 100, first items", pt, {pt100, 0, 0, 100, 0, 0, 0}, 0},
      {"0 ... 150: end code 12", pt, {pt100, 0, 0, 150, 0, 0, 0}, 12288},
      {"-200 ... 850: begin code 1, end code 40", pt, {pt100, 0, -200, 850, 0, 0, 0}, 1u << 5 | 40u << 10},
      {"12.5 ... 100", pt, {pt100, 0, 12.5F, 100, 0, 0, 0}, 7},
      {"JPt 100, 2-wire, 0 ... 5 V, falling, lower level", pt, {&PtSensorTable[6], 2, 0, 100, 3, 1, 1},
       6u | 2u << 3 | 3u << 16 | 1u << 18 | 1u << 19},
      {"connection position 3", pt, {pt100, 3, 0, 100, 0, 0, 0}, 7},
      {"output 4", pt, {pt100, 0, 0, 100, 4, 0, 0}, 7},
      {"error position 2", pt, {pt100, 0, 0, 100, 0, 0, 2}, 7},
      {"no entry", pt, {nullptr, 0, 0, 100, 0, 0, 0}, 7},
  });
}

TEST(DipWord, Thermocouple)
{
  const DeviceKind tc = DeviceKind::Thermocouple;
  const TSensorEntry* typeK = &TcSensorTable[0];
  const TSensorEntry* typeR = &TcSensorTable[9];
  // Type R up to 1400 has end code 54, but 1425 is not a thermocouple end value, so it gives 7.
  ExpectWords({
      {"type K, intern, 0 ... 100, first items", tc, {typeK, 0, 0, 100, 0, 0, 0}, 0},
      {"type U, aus", tc, {&TcSensorTable[12], 1, 0, 100, 0, 0, 0}, 29},
      {"type R, 0 ... 1400: end code 54", tc, {typeR, 0, 0, 1400, 0, 0, 0}, 10u | 54u << 10},
      {"type R, 0 ... 1425 has no thermocouple end value", tc, {typeR, 0, 0, 1425, 0, 0, 0}, 7},
      {"type A, 0 ... 2500", tc, {&TcSensorTable[2], 0, 0, 2500, 2, 1, 1}, 2u | 63u << 10 | 2u << 16 | 3u << 18},
      {"type L keeps DipCode 8", tc, {&TcSensorTable[7], 0, 0, 100, 0, 0, 0}, 8},
      {"compensation position 2", tc, {typeK, 2, 0, 100, 0, 0, 0}, 7},
  });
  // Masking with 0x1F still leaves 29, so every bit of this word lies below bit 5.
  EXPECT_EQ(ComputeDipWord(tc, {&TcSensorTable[12], 1, 0, 100, 0, 0, 0}) & 0x1F, 29U);
}

TEST(DipWord, InputsFromTheRecord)
{
  TDeviceParams u = DefaultParams(DeviceKind::Universal);
  EXPECT_EQ(DipInputsOf(u, DeviceKind::Universal).entry, kPt100);
  // A default universal record resolves to the Pt 100 row and gives the all-zero word.
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, DipInputsOf(u, DeviceKind::Universal)), 0U);
  u.Anschluss = 1;
  u.Ausgang = 1;
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, DipInputsOf(u, DeviceKind::Universal)), 65544U);
  // 0x11 & 0xF = 1, so the output code is 1.
  u.Ausgang = 0x11; // the window shows the low four bits
  EXPECT_EQ(DipInputsOf(u, DeviceKind::Universal).outputCode, 1);
  u.Ausgang = 9;
  // With firmware below 0x200, output 9 is shown as position 0; sensor 0 maps to the first
  // SensorTable row.
  u.Firmware = 0x0150; // no adjustable output below 0x200: shown as position 0
  u.Sensor = 0;
  EXPECT_EQ(DipInputsOf(u, DeviceKind::Universal).outputCode, 0);
  EXPECT_EQ(DipInputsOf(u, DeviceKind::Universal).entry, &SensorTable[0]);
  u.Sensor = 9; // Pt 200
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, DipInputsOf(u, DeviceKind::Universal)), 7U);
  // Connection 2 is not offered for ±1000 mV and falls back to position 0; -500 ... 500 then gives
  // the same word as the list case.
  u.Sensor = 7; // ±1000 mV: the only connection item is position 0
  u.MbAnfang = -500.0F;
  u.MbEnde = 500.0F;
  u.Anschluss = 2;
  EXPECT_EQ(DipInputsOf(u, DeviceKind::Universal).connectionPosition, 0);
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, DipInputsOf(u, DeviceKind::Universal)), 22U | 6U << 5 | 20U << 10);

  // The DIP block: its own fields, and the error behaviour AND 1.
  u.PcMode = 0;
  u.DipSensor = 0;
  u.Firmware = 0x9999;
  u.DipAnschluss = 1;
  u.DipMbAnfang = 0.0F;
  u.DipMbEnde = 150.0F;
  u.DipAusgang = 1;
  // DipFehler 3 AND 1 gives error position 1.
  u.DipFehler = 3;
  ASSERT_EQ(ShownBlock(u), RecordBlock::Dip);
  const DipInputs dip = DipInputsOf(u, DeviceKind::Universal, ShownBlock(u));
  EXPECT_EQ(dip.errorPosition, 1);
  // Connection 1 (8), end 150 as row 12 (12·1024), output 1 (65536), error at bit 19; DipSensor 0
  // and begin 0 add nothing.
  EXPECT_EQ(ComputeDipWord(DeviceKind::Universal, dip), 1U << 3 | 12U << 10 | 1U << 16 | 1U << 19);

  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  EXPECT_EQ(ComputeDipWord(DeviceKind::Pt, DipInputsOf(pt, DeviceKind::Pt)), 0U);
  // Output 5 is no item and shows as 0; Kennlinie 3 shows as characteristic position 1.
  pt.Ausgang = 5; // not an item: shown as 0
  pt.Kennlinie = 3;
  EXPECT_EQ(DipInputsOf(pt, DeviceKind::Pt).outputCode, 0);
  EXPECT_EQ(DipInputsOf(pt, DeviceKind::Pt).characteristicPosition, 1);
  pt.DipSensor = 77; // a DIP-block code without table row
  // DipSensor 77 has no table row, so the entry is null and the word is 7.
  EXPECT_EQ(DipInputsOf(pt, DeviceKind::Pt, RecordBlock::Dip).entry, nullptr);
  EXPECT_EQ(ComputeDipWord(DeviceKind::Pt, DipInputsOf(pt, DeviceKind::Pt, RecordBlock::Dip)), 7U);

  TDeviceParams tc = DefaultParams(DeviceKind::Thermocouple);
  // Sensor 0 of a default thermocouple record gives 7; sensor 23 with connection 2 gives 29.
  EXPECT_EQ(ComputeDipWord(DeviceKind::Thermocouple, DipInputsOf(tc, DeviceKind::Thermocouple)), 7U); // Sensor 0
  tc.Sensor = 23;
  tc.Anschluss = 2;
  EXPECT_EQ(ComputeDipWord(DeviceKind::Thermocouple, DipInputsOf(tc, DeviceKind::Thermocouple)), 29U);
  tc.Anschluss = 1; // "extern" from a device shows as "intern"
  // Connection 1 is shown as intern, so the word drops from 29 to 13.
  EXPECT_EQ(ComputeDipWord(DeviceKind::Thermocouple, DipInputsOf(tc, DeviceKind::Thermocouple)), 13U);
}
