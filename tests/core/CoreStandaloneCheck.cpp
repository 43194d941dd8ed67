// Built against parmix_core alone: proves the core needs no widget toolkit.
#include "DeviceParams.h"
#include "Crc16.h"

#include <array>

int main()
{
  const parmix::TDeviceParams params = parmix::DefaultParams(parmix::DeviceKind::Universal);
  const std::array<std::uint8_t, 3> bytes{1, 2, 3};
  return params.HdrType == 2 && parmix::Crc16Modbus(bytes) != 0 ? 0 : 1;
}
