#include "RecordJson.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(RecordJson, KeysAreTheFieldNamesAndSinglesReadBack)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.MessStelle.assign("T\"1\\\xE4");
  p.MbEnde = 0.1F;
  const std::string json = RecordToJson(p, DeviceKind::Universal, 65544, JsonFields::DataSet);
  EXPECT_NE(json.find("\"kind\": \"73000\""), std::string::npos);
  EXPECT_NE(json.find("\"MessStelle\": \"T\\\"1\\\\\\u00e4\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"MbEnde\": 0.1,"), std::string::npos);
  EXPECT_NE(json.find("\"KlPunkte\": [{\"X\": -200, \"Y\": 18.5}, {\"X\": -163, \"Y\": 34.3}"), std::string::npos);
  EXPECT_NE(json.find("\"DipWord\": 65544"), std::string::npos);
  EXPECT_EQ(json.find("\"PcMode\""), std::string::npos); // not stored in data-set files
  EXPECT_EQ(json.find("\"DipSensor\""), std::string::npos);

  const std::string whole = RecordToJson(p, DeviceKind::Pt, 7, JsonFields::WholeRecord);
  EXPECT_NE(whole.find("\"PcMode\": 1"), std::string::npos);
  EXPECT_NE(whole.find("\"Info20\": 0"), std::string::npos);
  EXPECT_NE(whole.find("\"DipMbEnde\": 100"), std::string::npos);
}

TEST(RecordJson, NonFiniteSinglesBecomeNull)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.ManTemp = std::numeric_limits<float>::infinity();
  p.Ofs2Wire = std::numeric_limits<float>::quiet_NaN();
  const std::string json = RecordToJson(p, DeviceKind::Universal, 0, JsonFields::DataSet);
  EXPECT_NE(json.find("\"ManTemp\": null"), std::string::npos);
  EXPECT_NE(json.find("\"Ofs2Wire\": null"), std::string::npos);
}
