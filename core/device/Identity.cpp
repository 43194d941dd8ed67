#include "device/Identity.h"

#include "device/BigEndian.h"

namespace parmix {

ChainAction StartIdentityRead() { return ChainAction::Send(1, ReadRegisters(3000, 2)); }

ChainAction HandleIdentityResponse(int step, const ResponseFrame& answer, DeviceIdentity& identity)
{
  switch (step) {
  case 1: {
    const std::uint8_t* b = answer.RegisterBytes(2);
    if (b == nullptr)
      return ChainAction::Fail();
    identity.DeviceVariant = b[0];
    identity.DeviceType = b[1];
    identity.DeviceCodeHigh = b[2];
    identity.DeviceCodeLow = b[3];
    identity.FirmwareVersion = 0;
    identity.DevicePcMode = 1;
    identity.PcModeRefused = false;
    return ChainAction::Send(2, ReadRegisters(3028, 1));
  }
  case 2: {
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b == nullptr)
      return ChainAction::Fail();
    identity.FirmwareVersion = GetU16(b);
    return ChainAction::Send(3, WriteRegister(5001, 0xFFFF));
  }
  case 3:
    // The answer to the 5001 write is not looked at.
    return ChainAction::Send(4, ReadRegisters(identity.DeviceType == 4 ? 102 : 22, 1));
  case 4: {
    const std::uint8_t* b = answer.RegisterBytes(1);
    if (b != nullptr)
      identity.DevicePcMode = b[1];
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

std::uint8_t RejectionStatus(const DeviceIdentity& identity) { return (identity.DeviceVariant & 0x80) ? 2 : 0; }

} // namespace parmix
