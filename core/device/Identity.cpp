/*
 * Runs the identity read as a four-step chain keyed by step code, filling the caller's
 * DeviceIdentity. Step 1 reads the identity registers, step 2 the firmware version, step 3 writes
 * the identification mark, and step 4 reads the PC-mode register. Step 4's register depends on the
 * DeviceType that step 1 stored, so both steps must act on the same identity object. IsAcceptedBy
 * and RejectionStatus then judge the finished identity.
 */
#include "device/Identity.h"

#include "device/BigEndian.h"

namespace parmix {

RegisterBlock PcModeRegister(std::uint8_t deviceType) { return deviceType == 4 ? kPcModeType4 : kPcMode; }

ChainAction StartIdentityRead() { return ChainAction::Send(1, ReadRegisters(kIdentity)); }

ChainAction HandleIdentityResponse(int step, const ResponseFrame& answer, DeviceIdentity& identity)
{
  switch (step) {
  case 1: {
    const std::uint8_t* b = answer.RegisterBytes(kIdentity);
    if (b == nullptr)
      return ChainAction::Fail();
    identity.DeviceVariant = b[0];
    identity.DeviceType = b[1];
    identity.DeviceCodeHigh = b[2];
    identity.DeviceCodeLow = b[3];
    // Step 1 resets the later fields so that no value from an earlier read outlives this one; a
    // chain that fails at step 2 leaves firmware 0.
    identity.FirmwareVersion = 0;
    identity.DevicePcMode = 1;
    identity.PcModeRefused = false;
    return ChainAction::Send(2, ReadRegisters(kFirmwareVersion));
  }
  case 2: {
    const std::uint8_t* b = answer.RegisterBytes(kFirmwareVersion);
    if (b == nullptr)
      return ChainAction::Fail();
    identity.FirmwareVersion = GetU16(b);
    return ChainAction::Send(3, WriteRegister(kIdentifyMark, kIdentifyMarkValue));
  }
  case 3:
    // The answer to the identification mark is not looked at.
    return ChainAction::Send(4, ReadRegisters(PcModeRegister(identity.DeviceType)));
  case 4: {
    const std::uint8_t* b = answer.RegisterBytes(PcModeRegister(identity.DeviceType));
    if (b != nullptr)
      identity.DevicePcMode = b[1];
    // PcModeRefused is set exactly when there is no usable answer; DevicePcMode then keeps the 1
    // set in step 1.
    identity.PcModeRefused = b == nullptr;
    return ChainAction::Finish();
  }
  default:
    return ChainAction::Finish();
  }
}

bool IsAcceptedBy(DeviceKind kind, const DeviceIdentity& identity)
{
  return identity.DeviceType == 2 && identity.DeviceVariant == DeviceNames(kind).VariantCode;
}

// Only bit 7 decides: variant 0x85 gives 2, variant 0x05 gives 0.
std::uint8_t RejectionStatus(const DeviceIdentity& identity) { return (identity.DeviceVariant & 0x80) ? 2 : 0; }

} // namespace parmix
