// A libmodbus master as a program of its own: the identity read that parmix-cli detect sends, to the
// same port, printed as plain lines. parmix_cli_bench times parmix-cli detect against it.
#include "LibmodbusChain.h"

#include <cstdio>

int main(int argc, char* argv[])
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: parmix_libmodbus_detect PORT\n");
    return 2;
  }
  parmix::DeviceIdentity identity;
  if (!LibmodbusDetect(argv[1], identity)) {
    std::fprintf(stderr, "%s: no identity\n", argv[1]);
    return 1;
  }
  std::printf("DeviceType: %d\nDeviceVariant: %d\nDeviceCode: %d.%d\nFirmware: 0x%04X\nPcMode: %d\n", identity.DeviceType,
              identity.DeviceVariant, identity.DeviceCodeHigh, identity.DeviceCodeLow, identity.FirmwareVersion,
              identity.DevicePcMode);
  return 0;
}
