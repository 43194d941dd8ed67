/*
 * Checks the output lists per device kind and firmware, and the error-behaviour lists that belong
 * to each output. For the universal kind the list grows from 8 to 10 items at firmware 0x0200, and
 * only the two added adjustable items carry a string Id. UniversalErrorItems builds its error
 * texts from the output code, the firmware, the rising and falling words, the language, the begin
 * and end values and a decimal separator.
 */
#include "OutputLists.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

using namespace parmix;

TEST(OutputLists, ItemsByKindAndFirmware)
{
  // 0x01FF gives 8 items, one below 0x0200; 0x0200 gives 10.
  EXPECT_EQ(OutputItems(DeviceKind::Universal, 0x01FF).size(), 8U);
  EXPECT_EQ(OutputItems(DeviceKind::Universal, 0x0200).size(), 10U);
  EXPECT_EQ(OutputItems(DeviceKind::Universal, 0x9999).size(), 10U);
  EXPECT_EQ(OutputItems(DeviceKind::Pt, 0x9999).size(), 4U);
  EXPECT_EQ(OutputItems(DeviceKind::Thermocouple, 0).size(), 4U);
  const auto all = OutputItems(DeviceKind::Universal, 0x0200);
  EXPECT_EQ(all[0].Builtin, "0 ... 20 mA");
  EXPECT_TRUE(all[0].Id.empty());
  EXPECT_EQ(all[7].Builtin, "1 ... 5 V");
  EXPECT_EQ(all[8].Id, "kv73000.rsspgausgeinstellbar");
  EXPECT_EQ(all[9].Id, "kv73000.rsstromausgeinstellbar");
  EXPECT_EQ(OutputItems(DeviceKind::Pt, 0)[3].Builtin, "0 ... 5 V");
}

TEST(ErrorLists, UniversalItems)
{
  using V = std::vector<std::string>;
  struct Case { int code; std::uint16_t firmware; std::string_view language; V items; };
  const std::vector<Case> cases{
      {3, 0x0201, "de", V{"5,5 V; aufsteuernd", "0 V", "0 V; absteuernd", "5 V"}},
      {3, 0x0201, "en", V{"5.5 V; aufsteuernd", "0 V", "0 V; absteuernd", "5 V"}},
      {1, 0x0150, "de", V{"22 mA; aufsteuernd", "4 mA"}},
      {1, 0x9999, "de", V{"22 mA; aufsteuernd", "4 mA", "3,5 mA; absteuernd", "20 mA"}},
      {7, 0x9999, "de", V{"5,5 V; aufsteuernd", "1 V", "0,875 V; absteuernd", "5 V"}},
      {9, 0x9999, "de", V{"22 mA; aufsteuernd", "4.0 mA", "0 mA; absteuernd", "20.0 mA"}},
      {8, 0x9999, "de", V{"11 V; aufsteuernd", "4.0 V", "0 V; absteuernd", "20.0 V"}},
      {12, 0x0100, "de", V{"22 mA; aufsteuernd", "0 mA"}},
  };
  // Language sets the comma of fixed texts such as "5,5 V", while begin and end values use the
  // separator passed in: with '.', code 9 in "de" still gives "4.0 mA".
  for (const Case& c : cases)
    EXPECT_EQ(UniversalErrorItems(c.code, c.firmware, rs::kv73000::rsaufsteuernd.Builtin, rs::kv73000::rsabsteuernd.Builtin, c.language, 4.0F,
                                  20.0F, '.'),
              c.items)
        << c.code;
  EXPECT_EQ(UniversalErrorItems(9, 0x0150, "up", "down", "en", 4.0F, 12.5F, ',')[3], "12,5 mA");
  // Below 0x0200, code 2 offers two error items but the adjustable code 9 offers four.
  EXPECT_EQ(ErrorItemCount(DeviceKind::Universal, 0x0150, 2), 2);
  EXPECT_EQ(ErrorItemCount(DeviceKind::Universal, 0x0150, 9), 4);
  EXPECT_EQ(ErrorItemCount(DeviceKind::Universal, 0x0200, 0), 4);
  EXPECT_EQ(ErrorItemCount(DeviceKind::Pt, 0x9999, 0), 2);
}

TEST(ErrorLists, PtAndThermocoupleItems)
{
  using A = std::array<std::string_view, 2>;
  // Output codes 0 and 4 give the same pair.
  EXPECT_EQ(PtTcErrorItems(0), (A{"22 mA", "0 mA"}));
  EXPECT_EQ(PtTcErrorItems(1), (A{"22 mA", "4 mA"}));
  EXPECT_EQ(PtTcErrorItems(2), (A{"11 V", "0 V"}));
  EXPECT_EQ(PtTcErrorItems(3), (A{"5,5 V", "0 V"}));
  EXPECT_EQ(PtTcErrorItems(4), (A{"22 mA", "0 mA"}));
}
