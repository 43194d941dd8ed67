// The read-back after every write: it reads what the device holds now and names each written field
// that differs from what was sent; a write it could not read back is unverified, not "part".
#include "SessionBench.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "session/LinkFailureText.h"
#include "session/WriteStateText.h"

#include <gtest/gtest.h>

using namespace parmix;
using parmix::emulator::Fault;
using parmix::emulator::FaultKind;
using parmix::test::Bench;

namespace {

constexpr int kIdentityRequests = 4;
int WriteRequests(DeviceKind kind) { return kind == DeviceKind::Universal ? 8 : 6; }
int ReadChainRequests(DeviceKind kind) { return kind == DeviceKind::Universal ? 11 : 10; }

TDeviceParams Changed(DeviceKind kind)
{
  TDeviceParams params = DefaultParams(kind);
  params.MessStelle.assign("TT 101 ");
  params.MbEnde = 80.0F;
  params.Fehler = 1;
  return params;
}

std::vector<std::string> FieldNames(const std::vector<FieldDifference>& differences)
{
  std::vector<std::string> names;
  for (const FieldDifference& d : differences)
    names.emplace_back(d.Field->Name);
  return names;
}

} // namespace

TEST(WriteVerify, EveryKindIsReadBackAfterItsWriteAndMatches)
{
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple}) {
    Bench bench(kind);
    int verifyStarts = 0;
    std::uint64_t requestsAtStart = 0;
    const auto write = bench.Write(kind, Changed(kind), 20000, {true, [&] {
                                     ++verifyStarts;
                                     requestsAtStart = bench.port->requestCount();
                                   }});
    ASSERT_TRUE(write) << int(kind);
    EXPECT_EQ(write->Outcome, TransferOutcome::Succeeded) << int(kind);
    EXPECT_TRUE(write->Verified);
    EXPECT_TRUE(write->VerifyDifferences.empty());
    EXPECT_EQ(verifyStarts, 1);
    EXPECT_EQ(requestsAtStart, static_cast<std::uint64_t>(kIdentityRequests + WriteRequests(kind)));
    EXPECT_EQ(bench.port->requestCount(),
              static_cast<std::uint64_t>(kIdentityRequests + WriteRequests(kind) + ReadChainRequests(kind)));
    EXPECT_EQ(write->Params.MbEnde, 80.0F); // the record read back
    EXPECT_EQ(write->Params.MessStelle.text(), "TT 101");
    EXPECT_EQ(WriteStateText(*write), "");
  }
}

TEST(WriteVerify, WithoutVerifyTheWriteEndsAtItsLastRequest)
{
  Bench bench(DeviceKind::Pt);
  const auto write = bench.Write(DeviceKind::Pt, Changed(DeviceKind::Pt), 20000, {false, {}});
  ASSERT_TRUE(write);
  EXPECT_TRUE(write->Succeeded());
  EXPECT_FALSE(write->Verified);
  EXPECT_EQ(bench.port->requestCount(), static_cast<std::uint64_t>(kIdentityRequests + WriteRequests(DeviceKind::Pt)));
}

// A device that confirms a write it does not keep: the read-back names each field it lost, the
// device's value against the one sent.
TEST(WriteVerify, AConfirmedWriteTheDeviceDidNotKeepFailsAndNamesTheFields)
{
  const struct {
    const char* name;
    DeviceKind kind;
    std::uint64_t unstoredRequest; // counted from 1: the identity takes 4, the tag is the 5th
    std::vector<std::string> fields;
  } cases[] = {
      {"tag", DeviceKind::Pt, 5, {"MessStelle"}},
      {"range", DeviceKind::Thermocouple, 6, {"Sensor", "MbEnde"}}, // the demo device has another sensor
      {"error mode", DeviceKind::Universal, 9, {"Fehler"}},
  };
  for (const auto& c : cases) {
    Bench bench(c.kind, {Fault::at(FaultKind::Unstored, c.unstoredRequest)});
    const auto write = bench.Write(c.kind, Changed(c.kind));
    ASSERT_TRUE(write) << c.name;
    EXPECT_EQ(write->Outcome, TransferOutcome::VerifyFailed) << c.name;
    EXPECT_TRUE(write->WriteConfirmed) << c.name;
    EXPECT_FALSE(write->PartialWrite()) << c.name;
    EXPECT_EQ(FieldNames(write->VerifyDifferences), c.fields) << c.name;
    EXPECT_EQ(WriteStateText(*write), "") << c.name; // the device holds a whole write: no "part"
    const std::string text = LinkFailureText(*write, "DEMO");
    EXPECT_EQ(text.rfind(Tr(rs::verify::rsabweichung), 0), 0U) << text;
    EXPECT_NE(text.find(c.fields.back() + ":"), std::string::npos) << text;
  }
  AppLocalizer().SetLanguage("en");
  Bench bench(DeviceKind::Thermocouple, {Fault::at(FaultKind::Unstored, 6)});
  const auto write = bench.Write(DeviceKind::Thermocouple, Changed(DeviceKind::Thermocouple));
  ASSERT_TRUE(write);
  const std::string english = LinkFailureText(*write, "DEMO");
  EXPECT_NE(english.find("MbEnde: device 400, sent 80"), std::string::npos) << english;
  AppLocalizer().SetLanguage("de");
}

// Silence in the read-back: every write was confirmed, so the device holds the whole new record,
// but nobody has seen it; that is what the user is told.
TEST(WriteVerify, AReadBackThatGetsNoAnswerLeavesTheWriteUnverified)
{
  const std::uint64_t firstRead = kIdentityRequests + WriteRequests(DeviceKind::Pt) + 1;
  Bench bench(DeviceKind::Pt, {Fault::at(FaultKind::Silent, firstRead), Fault::at(FaultKind::Silent, firstRead + 1),
                               Fault::at(FaultKind::Silent, firstRead + 2)});
  const auto write = bench.Write(DeviceKind::Pt, Changed(DeviceKind::Pt));
  ASSERT_TRUE(write);
  EXPECT_EQ(write->Outcome, TransferOutcome::NoAnswer);
  EXPECT_TRUE(write->Unverified());
  EXPECT_FALSE(write->PartialWrite());
  EXPECT_EQ(WriteStateText(*write), Tr(rs::verify::rsungeprueft));
}

// On its DIP switches a device takes the tag only, and only the tag is compared.
TEST(WriteVerify, ADeviceOnItsDipSwitchesIsComparedOnTheTagAlone)
{
  Bench bench(DeviceKind::Universal, {}, /*pcMode=*/false);
  const auto write = bench.Write(DeviceKind::Universal, Changed(DeviceKind::Universal));
  ASSERT_TRUE(write);
  EXPECT_TRUE(write->DipMode);
  EXPECT_EQ(write->Outcome, TransferOutcome::Succeeded);
  EXPECT_TRUE(write->Verified);
  EXPECT_EQ(write->Params.MessStelle.text(), "TT 101");
}
