/*
 * Runs the identity-read chain against a FakeTransmitter and checks what it decodes: type,
 * variant, identity codes, firmware and PC mode. It also checks the mark the chain writes, which
 * kinds accept the device and what an exception at each read does.
 */
#include "FakeTransmitter.h"

#include "device/Identity.h"

#include <gtest/gtest.h>

using namespace parmix;

namespace {

ChainAction Detect(FakeTransmitter& d, DeviceIdentity& id)
{
  return RunChain(d, StartIdentityRead(), [&](int step, const ResponseFrame& a) { return HandleIdentityResponse(step, a, id); });
}

// identityHigh: variant (high byte) and type (low byte); identityLow: identity code high, low.
FakeTransmitter Device(std::uint16_t identityHigh, std::uint16_t identityLow)
{
  // The high word 0x0002 means variant 0 and type 2, and the low word 0x0120 means codes 1 and
  // 0x20, which together give the DeviceIdentity expected in the first test.
  FakeTransmitter d;
  d.Registers[kIdentity.first] = identityHigh;
  d.Registers[kIdentity.first + 1] = identityLow;
  d.Word(kFirmwareVersion) = 0x0210;
  // Starts at 0, so a later kIdentifyMarkValue shows that the chain wrote it.
  d.Word(kIdentifyMark) = 0;
  d.Word(kPcMode) = 0;
  // The type-4 register holds 1 while the normal one holds 0, so the value read shows which
  // register the chain used.
  d.Word(kPcModeType4) = 1;
  return d;
}

} // namespace

TEST(Identity, ReadsTypeVariantCodesFirmwareAndPcMode)
{
  FakeTransmitter d = Device(0x0002, 0x0120);
  DeviceIdentity id;
  ASSERT_EQ(Detect(d, id).Result, ChainResult::Done);
  EXPECT_EQ(id, (DeviceIdentity{2, 0, 1, 0x20, 0x0210, 0}));
  EXPECT_EQ(d.Word(kIdentifyMark), kIdentifyMarkValue);
  EXPECT_TRUE(IsAcceptedBy(DeviceKind::Universal, id));
  EXPECT_FALSE(IsAcceptedBy(DeviceKind::Pt, id));
}

TEST(Identity, SpecialAndTypeFourDevices)
{
  FakeTransmitter special = Device(0x8202, 0x0020);
  DeviceIdentity id;
  ASSERT_EQ(Detect(special, id).Result, ChainResult::Done);
  EXPECT_EQ(id.DeviceVariant, 0x82);
  // Variant 0x82 is read but rejected with status 2, and none of the three kinds accepts it.
  EXPECT_EQ(RejectionStatus(id), 2);
  for (DeviceKind kind : {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple})
    EXPECT_FALSE(IsAcceptedBy(kind, id));

  FakeTransmitter type4 = Device(0x0004, 0x0020);
  DeviceIdentity id4;
  ASSERT_EQ(Detect(type4, id4).Result, ChainResult::Done);
  EXPECT_EQ(type4.Requests.back(), ReadRegisters(kPcModeType4));
  EXPECT_EQ(id4.DevicePcMode, 1);
  EXPECT_EQ(RejectionStatus(id4), 0);
}

TEST(Identity, ExceptionOnThePcModeReadKeepsOne)
{
  FakeTransmitter d = Device(0x0802, 0x0020);
  // Only the PC-mode read is refused; the chain still ends Done and keeps a mode of 1.
  d.Unmap(kPcMode);
  DeviceIdentity id;
  ASSERT_EQ(Detect(d, id).Result, ChainResult::Done);
  EXPECT_EQ(id.DevicePcMode, 1);
  EXPECT_TRUE(id.PcModeRefused);
  EXPECT_TRUE(IsAcceptedBy(DeviceKind::Thermocouple, id));
}

TEST(Identity, ExceptionOnTheIdentityReadFails)
{
  // With an empty map the identity read itself gets an exception, so the chain fails and leaves
  // the identity at its default.
  FakeTransmitter d;
  DeviceIdentity id;
  EXPECT_EQ(Detect(d, id).Result, ChainResult::Failed);
  EXPECT_EQ(id, DeviceIdentity{});
}
