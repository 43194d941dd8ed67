/*
 * Checks ProposedDataSetName. The tag is trimmed, inner blanks become underscores, characters not
 * allowed in file names are dropped and angle brackets become parentheses. The unit number and an
 * ISO date follow, then .dat. A blank tag leaves out the tag and its underscore.
 */
#include "dataset/DataSetName.h"

#include <gtest/gtest.h>

#include <regex>

using namespace parmix;

namespace {

TEST(ProposedDataSetName, TagTypeNumberAndDate)
{
  struct Row {
    std::string_view Tag;
    DeviceKind Kind;
    int Year, Month, Day;
    std::string_view Expected;
  };
  // Each inner blank maps to its own underscore: "  in  ner " trims to "in  ner" and becomes
  // "in__ner".
  const Row rows[] = {
      {"TT 101", DeviceKind::Universal, 2026, 12, 11, "TT_101_73000_2026-12-11.dat"},
      {"", DeviceKind::Universal, 2026, 12, 11, "73000_2026-12-11.dat"},
      {" ", DeviceKind::Universal, 2026, 12, 11, "73000_2026-12-11.dat"}, // the default tag
      {"a/b:c", DeviceKind::Universal, 2026, 12, 11, "abc_73000_2026-12-11.dat"},
      {"\t TT 101\r\n", DeviceKind::Universal, 2026, 12, 11, "TT_101_73000_2026-12-11.dat"},
      {"  in  ner ", DeviceKind::Pt, 2027, 1, 5, "in__ner_73200_2027-01-05.dat"},
      {"<K1>|?", DeviceKind::Thermocouple, 2030, 6, 30, "(K1)_73800_2030-06-30.dat"},
      // A tag of nothing but dropped characters still counts as a tag.
      {"//", DeviceKind::Universal, 2026, 1, 2, "_73000_2026-01-02.dat"},
      // Letters beyond ASCII stay; Windows-1252 bytes of an older file become UTF-8.
      {"T\xC3\xBCr 1", DeviceKind::Universal, 2026, 12, 11, "T\xC3\xBCr_1_73000_2026-12-11.dat"},
      {"T\xFCr 1", DeviceKind::Pt, 2026, 12, 11, "T\xC3\xBCr_1_73200_2026-12-11.dat"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(ProposedDataSetName(row.Tag, row.Kind, row.Year, row.Month, row.Day), row.Expected) << row.Tag;
}

// The date comes from the clock here, so only the shape of the name is matched.
TEST(ProposedDataSetName, TodayGivesADatedName)
{
  EXPECT_TRUE(std::regex_match(ProposedDataSetName("TT 101", DeviceKind::Pt),
                               std::regex(R"(TT_101_73200_\d{4}-\d{2}-\d{2}\.dat)")));
}

} // namespace
