/*
 * Tests the JSON export of a parameter record: which keys a data-set file and a whole record
 * carry, how single-precision values and the DIP word are written, and how stored texts become
 * valid UTF-8. Non-finite singles come out as null. Each test builds a record from DefaultParams,
 * changes a few fields, and searches the string RecordToJson or JsonString returns for exact
 * key-value fragments, so the spacing after each colon and comma is part of the contract.
 */
#include "RecordJson.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(RecordJson, KeysAreTheFieldNamesAndSinglesReadBack)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  // The tag holds a double quote, a backslash and the single byte 0xE4, so one value exercises
  // both escaping and the conversion of a non-UTF-8 byte.
  p.MessStelle.assign("T\"1\\\xE4");
  p.MbEnde = 0.1F;
  // The DIP word is passed alongside the record rather than taken from it, and it reappears
  // verbatim as the "DipWord" value checked below.
  const std::string json = RecordToJson(p, DeviceKind::Universal, 65544, JsonFields::DataSet);
  EXPECT_NE(json.find("\"kind\": \"73000\""), std::string::npos);
  // Quote and backslash escaped; the Windows-1252 byte 0xE4 of an older tool is the UTF-8 "ä".
  EXPECT_NE(json.find("\"MessStelle\": \"T\\\"1\\\\\xC3\xA4\""), std::string::npos) << json;
  // The 0.1F float must print as 0.1, the shortest form that reads back to the same single, and
  // not as its longer double expansion.
  EXPECT_NE(json.find("\"MbEnde\": 0.1,"), std::string::npos);
  EXPECT_NE(json.find("\"KlPunkte\": [{\"X\": -200, \"Y\": 18.5}, {\"X\": -163, \"Y\": 34.3}"), std::string::npos);
  EXPECT_NE(json.find("\"DipWord\": 65544"), std::string::npos);
  // A DataSet export leaves out device-only fields such as PcMode and DipSensor. The WholeRecord
  // export below must contain them, together with Info20 and DipMbEnde.
  EXPECT_EQ(json.find("\"PcMode\""), std::string::npos); // not stored in data-set files
  EXPECT_EQ(json.find("\"DipSensor\""), std::string::npos);

  const std::string whole = RecordToJson(p, DeviceKind::Pt, 7, JsonFields::WholeRecord);
  EXPECT_NE(whole.find("\"PcMode\": 1"), std::string::npos);
  EXPECT_NE(whole.find("\"Info20\": 0"), std::string::npos);
  EXPECT_NE(whole.find("\"DipMbEnde\": 100"), std::string::npos);
}

TEST(RecordJson, TextsAreUtf8WithControlCharactersEscaped)
{
  const struct { const char* stored; const char* json; } cases[] = {
      {"T\xC3\xBCr 1", "\"T\xC3\xBCr 1\""},            // UTF-8 as it is, not read byte by byte
      {"T\xFCr", "\"T\xC3\xBCr\""},                     // Windows-1252
      {"\x80 \x1B[2J\x7F", "\"\xE2\x82\xAC \\u001b[2J\\u007f\""},
      {"a\xC2\x85" "b", "\"a\\u0085b\""},              // a UTF-8 control character
  };
  for (const auto& c : cases)
    EXPECT_EQ(JsonString(c.stored), c.json) << c.stored;
}

// The data-set fields depend on the kind. A Pt data set carries KlText but not OutAnfang or
// OutEnde, while its whole record still has OutEnde.
TEST(RecordJson, DataSetFieldsAreThoseOfTheKindsFile)
{
  const TDeviceParams p = DefaultParams(DeviceKind::Pt);
  const std::string pt = RecordToJson(p, DeviceKind::Pt, 0, JsonFields::DataSet);
  EXPECT_EQ(pt.find("\"OutAnfang\""), std::string::npos) << pt;
  EXPECT_EQ(pt.find("\"OutEnde\""), std::string::npos);
  EXPECT_NE(pt.find("\"KlText\""), std::string::npos);
  EXPECT_NE(RecordToJson(p, DeviceKind::Pt, 0, JsonFields::WholeRecord).find("\"OutEnde\""), std::string::npos);
}

// JSON has no literal for infinity or NaN, so both must come out as null rather than as text no
// parser accepts.
TEST(RecordJson, NonFiniteSinglesBecomeNull)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.ManTemp = std::numeric_limits<float>::infinity();
  p.Ofs2Wire = std::numeric_limits<float>::quiet_NaN();
  const std::string json = RecordToJson(p, DeviceKind::Universal, 0, JsonFields::DataSet);
  EXPECT_NE(json.find("\"ManTemp\": null"), std::string::npos);
  EXPECT_NE(json.find("\"Ofs2Wire\": null"), std::string::npos);
}
