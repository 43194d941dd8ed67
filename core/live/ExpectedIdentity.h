#pragma once
// The identity a live window demands of the attached device before it polls or drives it.
#include "DeviceKind.h"
#include "device/Identity.h"

#include <cstdint>

namespace parmix {

struct ExpectedIdentity {
  std::uint8_t Type = 2;
  std::uint8_t Variant = 0;
  // >= 0: DeviceCodeHigh must equal it; < 0: DeviceCodeHigh must differ from its negation (the device
  // windows pass -1, which refuses the special devices with DeviceCodeHigh 1).
  int Code = -1;
};

// What a device window of the kind passes: type 2, the kind's variant, code -1.
ExpectedIdentity ExpectedIdentityOf(DeviceKind kind);

bool IdentityMatches(const ExpectedIdentity& expected, const DeviceIdentity& identity);

} // namespace parmix
