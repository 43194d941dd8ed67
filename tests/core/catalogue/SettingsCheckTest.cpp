/*
 * Runs CheckSettings over parameter sets built from DefaultParams and checks which fields it
 * reports and in what order. Further tests check the English message texts and their German and
 * French versions. Each case applies a lambda to the defaults, so the expected list names only
 * what that change breaks. The message tests switch the shared AppLocalizer language, which lasts
 * beyond the test, and the last one sets it back to "en".
 */
#include "SettingsCheck.h"
#include "i18n/Localizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace parmix;

namespace {

// One check case: a label printed on failure, the device kind, the change applied to the defaults
// and the field names expected.
struct Case {
  const char* what;
  DeviceKind kind;
  std::function<void(TDeviceParams&)> change;
  std::vector<std::string> fields; // the fields reported, in order
};

// Keeps both order and duplicates, so a field reported twice, as MbEnde can be, appears twice.
std::vector<std::string> FieldsOf(const std::vector<SettingsProblem>& problems)
{
  std::vector<std::string> fields;
  for (const SettingsProblem& p : problems)
    fields.push_back(p.Field);
  return fields;
}

} // namespace

TEST(SettingsCheck, Cases)
{
  using F = std::vector<std::string>;
  const DeviceKind u = DeviceKind::Universal;
  const DeviceKind pt = DeviceKind::Pt;
  const DeviceKind tc = DeviceKind::Thermocouple;
  // The universal default is Pt 100, whose limits on new firmware are -200 to 850 with span 10. So
  // a begin of 845 breaks BeginMax 840, and 845 to 850 also breaks the span. The end case -200 to
  // -195 reports MbEnde twice: below EndMin -190, and a span of 5. Firmware 0x0200 offers only
  // rows 16 to 31, so Pt 200 (code 9) is rejected while type B, given a 300 to 1000 range inside
  // 250 to 1820, passes.
  const std::vector<Case> cases{
      {"universal defaults", u, [](TDeviceParams&) {}, F{}},
      {"Pt 200 with firmware 0x0200", u, [](TDeviceParams& p) { p.Firmware = 0x0200; p.Sensor = 9; }, F{"Sensor"}},
      {"type B with firmware 0x0200", u, [](TDeviceParams& p) { p.Firmware = 0x0200; p.Sensor = 14; p.MbAnfang = 300; p.MbEnde = 1000; }, F{}},
      {"unknown sensor code", u, [](TDeviceParams& p) { p.Sensor = 99; }, F{"Sensor"}},
      {"Pt 100 2-wire", u, [](TDeviceParams& p) { p.Anschluss = 2; }, F{}},
      {"Pt 100 connection 3", u, [](TDeviceParams& p) { p.Anschluss = 3; }, F{"Anschluss"}},
      {"type K manual", u, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 3; }, F{}},
      {"type K connection 4", u, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 4; }, F{"Anschluss"}},
      {"mV input stores 2", u, [](TDeviceParams& p) { p.Sensor = 6; p.Anschluss = 2; }, F{}},
      {"mV input with 0", u, [](TDeviceParams& p) { p.Sensor = 6; p.Anschluss = 0; }, F{"Anschluss"}},
      {"potentiometer stores 3", u, [](TDeviceParams& p) { p.Sensor = 8; p.Anschluss = 3; }, F{}},
      {"potentiometer with 2", u, [](TDeviceParams& p) { p.Sensor = 8; p.Anschluss = 2; }, F{"Anschluss"}},
      {"begin below the limit", u, [](TDeviceParams& p) { p.MbAnfang = -250; }, F{"MbAnfang"}},
      {"begin above MaxWert - MinSpanne", u, [](TDeviceParams& p) { p.MbAnfang = 845; p.MbEnde = 850; }, F{"MbAnfang", "MbEnde"}},
      {"begin at its highest", u, [](TDeviceParams& p) { p.MbAnfang = 840; p.MbEnde = 850; }, F{}},
      {"end above the limit", u, [](TDeviceParams& p) { p.MbEnde = 851; }, F{"MbEnde"}},
      {"end below MinWert + MinSpanne", u, [](TDeviceParams& p) { p.MbAnfang = -200; p.MbEnde = -195; }, F{"MbEnde", "MbEnde"}},
      {"span below the minimum", u, [](TDeviceParams& p) { p.MbAnfang = 0; p.MbEnde = 5; }, F{"MbEnde"}},
      {"span of the old Pt 100 row", u, [](TDeviceParams& p) { p.Firmware = 0x0150; p.MbEnde = 40; }, F{"MbEnde"}},
      {"begin not a number", u, [](TDeviceParams& p) { p.MbAnfang = std::nanf(""); }, F{"MbAnfang", "MbEnde"}},
      {"mV range in mV", u, [](TDeviceParams& p) { p.Sensor = 7; p.Anschluss = 2; p.MbAnfang = -1000; p.MbEnde = 1000; }, F{}},
      {"output 7", u, [](TDeviceParams& p) { p.Ausgang = 7; }, F{}},
      {"output 8 with firmware 0x01FF", u, [](TDeviceParams& p) { p.Firmware = 0x01FF; p.Sensor = 14; p.MbAnfang = 300; p.MbEnde = 1000; p.Ausgang = 8; }, F{"Ausgang"}},
      {"output 10", u, [](TDeviceParams& p) { p.Ausgang = 10; }, F{"Ausgang"}},
      {"adjustable voltage 0 ... 10", u, [](TDeviceParams& p) { p.Ausgang = 8; p.OutAnfang = 0; p.OutEnde = 10; }, F{}},
      {"adjustable voltage up to 12", u, [](TDeviceParams& p) { p.Ausgang = 8; p.OutEnde = 12; }, F{"OutEnde"}},
      {"adjustable current 4 ... 4.5", u, [](TDeviceParams& p) { p.Ausgang = 9; p.OutAnfang = 4; p.OutEnde = 4.5F; }, F{"OutEnde"}},
      {"adjustable current 4 ... 20", u, [](TDeviceParams& p) { p.Ausgang = 9; p.OutAnfang = 4; p.OutEnde = 20; }, F{}},
      {"characteristic 2", u, [](TDeviceParams& p) { p.Kennlinie = 2; }, F{"Kennlinie"}},
      {"error 3 with firmware 0x0200", u, [](TDeviceParams& p) { p.Firmware = 0x0200; p.Sensor = 14; p.MbAnfang = 300; p.MbEnde = 1000; p.Fehler = 3; }, F{}},
      {"error 2 with firmware 0x0150", u, [](TDeviceParams& p) { p.Firmware = 0x0150; p.Fehler = 2; }, F{"Fehler"}},
      {"error 4", u, [](TDeviceParams& p) { p.Fehler = 4; }, F{"Fehler"}},

      {"Pt defaults", pt, [](TDeviceParams&) {}, F{}},
      {"Pt sensor code 2", pt, [](TDeviceParams& p) { p.Sensor = 2; }, F{"Sensor"}},
      {"Pt 2000 up to 400", pt, [](TDeviceParams& p) { p.Sensor = 31; p.MbEnde = 400; }, F{}},
      {"Pt 2000 up to 425", pt, [](TDeviceParams& p) { p.Sensor = 31; p.MbEnde = 425; }, F{"MbEnde"}},
      {"Pt 0 ... 20", pt, [](TDeviceParams& p) { p.MbEnde = 20; }, F{"MbEnde"}},
      {"Pt 0 ... 25", pt, [](TDeviceParams& p) { p.MbEnde = 25; }, F{}},
      {"Pt 2-wire", pt, [](TDeviceParams& p) { p.Anschluss = 2; }, F{}},
      {"Pt connection 3", pt, [](TDeviceParams& p) { p.Anschluss = 3; }, F{"Anschluss"}},
      {"Pt output 3", pt, [](TDeviceParams& p) { p.Ausgang = 3; }, F{}},
      {"Pt output 4", pt, [](TDeviceParams& p) { p.Ausgang = 4; }, F{"Ausgang"}},
      {"Pt error 2", pt, [](TDeviceParams& p) { p.Fehler = 2; }, F{"Fehler"}},

      {"TC defaults: Sensor 0 is no thermocouple code", tc, [](TDeviceParams&) {}, F{"Sensor"}},
      {"TC type K", tc, [](TDeviceParams& p) { p.Sensor = 4; }, F{}},
      {"TC compensation aus", tc, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 2; }, F{}},
      {"TC compensation 1 from a device", tc, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 1; }, F{}},
      {"TC compensation 3", tc, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 3; }, F{"Anschluss"}},
      {"TC type B 0 ... 100", tc, [](TDeviceParams& p) { p.Sensor = 14; }, F{"MbAnfang", "MbEnde"}},
      {"TC output 9", tc, [](TDeviceParams& p) { p.Sensor = 4; p.Ausgang = 9; }, F{"Ausgang"}},
      {"TC falling, lower level", tc, [](TDeviceParams& p) { p.Sensor = 4; p.Kennlinie = 1; p.Fehler = 1; }, F{}},
  };
  // Each case starts from fresh defaults, so no change leaks into the next case.
  for (const Case& c : cases) {
    TDeviceParams params = DefaultParams(c.kind);
    c.change(params);
    EXPECT_EQ(FieldsOf(CheckSettings(params, c.kind)), c.fields) << c.what;
  }
}

TEST(SettingsCheck, Messages)
{
  // The expected texts are English, so the language is set first.
  AppLocalizer().SetLanguage("en");
  using M = std::vector<std::string>;
  struct MessageCase {
    DeviceKind kind;
    std::function<void(TDeviceParams&)> change;
    M messages;
  };
  // The firmware prints as its hex digits split up, 0x0200 as "02.0.0". The type K begin limit
  // 1322 is MaxWert 1372 minus MinSpanne 50. The current output 4 to 4.5 has a span of 0.5 mA
  // against a 1 mA minimum.
  const std::vector<MessageCase> cases{
      {DeviceKind::Universal, [](TDeviceParams& p) { p.Firmware = 0x0200; p.Sensor = 9; },
       M{"sensor code 9 is not offered for firmware 02.0.0"}},
      {DeviceKind::Universal, [](TDeviceParams& p) { p.Sensor = 4; p.Anschluss = 4; p.MbAnfang = -300; },
       M{"connection code 4 is not offered for Thermocouple Type K (offered: 0, 1, 2, 3)",
         "range begin -300 °C is outside -270 ... 1322 °C for Thermocouple Type K"}},
      {DeviceKind::Universal, [](TDeviceParams& p) { p.MbEnde = 5; },
       M{"range span 5 °C is below the minimum span 10 °C for Pt 100"}},
      {DeviceKind::Universal, [](TDeviceParams& p) { p.Ausgang = 9; p.Firmware = 0x0150; },
       M{"output code 9 is not offered for firmware 01.5.0 (offered: 0-7)"}},
      {DeviceKind::Universal, [](TDeviceParams& p) { p.Ausgang = 9; p.OutAnfang = 4; p.OutEnde = 4.5F; },
       M{"output range span 0.5 mA is below the minimum span 1 mA"}},
      {DeviceKind::Pt, [](TDeviceParams& p) { p.Sensor = 2; p.Fehler = 2; },
       M{"sensor code 2 is not in the Pt sensor table", "error behaviour 2 is not offered (offered: 0-1)"}},
      {DeviceKind::Thermocouple, [](TDeviceParams& p) { p.Sensor = 0; p.Kennlinie = 2; },
       M{"sensor code 0 is not in the thermocouple sensor table", "characteristic 2 is not offered (0 rising, 1 falling)"}},
  };
  for (const MessageCase& c : cases) {
    TDeviceParams params = DefaultParams(c.kind);
    c.change(params);
    M messages;
    for (const SettingsProblem& p : CheckSettings(params, c.kind))
      messages.push_back(p.Message);
    EXPECT_EQ(messages, c.messages);
  }
}

TEST(SettingsCheck, MessagesFollowTheLanguage)
{
  // The expected texts are written as UTF-8 byte escapes and differ only in the language used.
  const struct { const char* language; const char* message; } cases[] = {
      {"de", "Messbereichsanfang -300 \xC2\xB0""C liegt au\xC3\x9F" "erhalb -270 ... 1322 \xC2\xB0""C f\xC3\xBCr Thermoelement Typ K"},
      {"en", "range begin -300 \xC2\xB0""C is outside -270 ... 1322 \xC2\xB0""C for Thermocouple Type K"},
      {"fr", "le d\xC3\xA9" "but de plage -300 \xC2\xB0""C est en dehors de -270 ... 1322 \xC2\xB0""C pour Thermocouple typ K"},
  };
  // Type K with begin -300 breaks only the begin limit, so each language yields exactly one
  // problem.
  TDeviceParams params = DefaultParams(DeviceKind::Universal);
  params.Sensor = 4;
  params.MbAnfang = -300;
  for (const auto& c : cases) {
    AppLocalizer().SetLanguage(c.language);
    const std::vector<SettingsProblem> problems = CheckSettings(params, DeviceKind::Universal);
    ASSERT_EQ(problems.size(), 1U) << c.language;
    EXPECT_EQ(problems[0].Message, c.message);
  }
  // The language set in the loop would outlast this test, so it is set back to "en".
  AppLocalizer().SetLanguage("en");
}
