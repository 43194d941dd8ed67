/*
 * Builds the identity a window expects from its device kind and checks a read identity against it.
 */
#include "live/ExpectedIdentity.h"

namespace parmix {

ExpectedIdentity ExpectedIdentityOf(DeviceKind kind) { return {DeviceNames(kind).TypeCode, DeviceNames(kind).VariantCode, -1}; }

bool IdentityMatches(const ExpectedIdentity& expected, const DeviceIdentity& identity)
{
  if (identity.DeviceType != expected.Type || identity.DeviceVariant != expected.Variant)
    return false;
  if (expected.Code >= 0)
    return identity.DeviceCodeHigh == expected.Code;
  // For example, with Code -1, DeviceCodeHigh 1 is refused and any other value passes.
  return identity.DeviceCodeHigh != -expected.Code;
}

} // namespace parmix
