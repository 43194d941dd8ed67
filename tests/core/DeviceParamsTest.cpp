/*
 * Checks the default parameter sets for each device kind, the conversion between output positions
 * and output codes, and device timestamps counted in seconds.
 */
#include "DeviceParams.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(DefaultParams, UniversalDefaults)
{
  const TDeviceParams p = DefaultParams(DeviceKind::Universal);
  EXPECT_EQ(p.HdrType, 2);
  EXPECT_EQ(p.HdrVariant, 0);
  EXPECT_EQ(p.HdrCodeLow, 255);
  EXPECT_EQ(p.MessStelle.text(), " ");
  EXPECT_EQ(p.DeviceText.text(), " ");
  EXPECT_EQ(p.Firmware, 0x9999);
  EXPECT_EQ(p.FirmwareAux, 0x1370);
  EXPECT_EQ(p.MbEnde, 100.0F);
  EXPECT_EQ(p.RangeAux, 250);
  EXPECT_EQ(p.PcMode, 1);
  EXPECT_EQ(std::string(p.KlText.data(), 16), "Pt100           ");
  EXPECT_EQ(p.KlPunkte[0], (TKlPunkt{-200, 18.5F}));
  EXPECT_EQ(p.KlPunkte[20], (TKlPunkt{850, 390.5F}));
  EXPECT_EQ(p.OutEnde, 10.0F);
}

TEST(DefaultParams, PtAndThermocoupleDifferInVariantAndFirmwareAndKeepOutputRange)
{
  // SetDefaultParams resets Sensor to 0 but keeps the OutAnfang and OutEnde set beforehand.
  for (DeviceKind kind : {DeviceKind::Pt, DeviceKind::Thermocouple}) {
    TDeviceParams p;
    p.OutAnfang = 4.0F;
    p.OutEnde = 8.0F;
    p.Sensor = 9;
    SetDefaultParams(p, kind);
    EXPECT_EQ(p.HdrVariant, kind == DeviceKind::Pt ? 2 : 8);
    EXPECT_EQ(p.Firmware, 0);
    EXPECT_EQ(p.Sensor, 0);
    EXPECT_EQ(p.OutAnfang, 4.0F);
    EXPECT_EQ(p.OutEnde, 8.0F);
  }
}

TEST(OutputCodes, PositionAndCodeConversion)
{
  EXPECT_EQ(OutputCodeOf(1, 0x100), 1);
  EXPECT_EQ(OutputCodeOf(7, 0x100), 7);
  // Positions above 7 depend on the second argument: 8 with 0x1F0 gives 0, while 9 with 0x200
  // stays 9.
  EXPECT_EQ(OutputCodeOf(8, 0x1F0), 0);
  EXPECT_EQ(OutputCodeOf(9, 0x200), 9);
  EXPECT_EQ(OutputCodeOf(10, 0x9999), 0);
  EXPECT_EQ(OutputCodeOf(-1, 0x9999), 0);
  EXPECT_EQ(OutputIndexOf(9), 9);
  EXPECT_EQ(OutputIndexOf(12), 0);
}

TEST(DeviceTimestamp, CountsFromTheSecondOfJanuary1970)
{
  // Each value is the Unix time less one day (86400 s); e.g. 30 s after the count starts gives 30.
  EXPECT_EQ(DeviceTimestampAt(1970, 1, 2, 0, 0, 30), 30U);
  EXPECT_EQ(DeviceTimestampAt(1970, 1, 3, 0, 0, 0), 86400U);
  EXPECT_EQ(DeviceTimestampAt(2026, 12, 11, 12, 0, 0), 1796990400U - 86400U);
}
