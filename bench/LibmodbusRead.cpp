// A libmodbus master as a program of its own: the identity read and the kind's whole read chain
// that parmix-cli read --kind KIND sends, to the same port. parmix_cli_bench times parmix-cli read
// against it.
#include "LibmodbusChain.h"

#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
  const std::optional<parmix::DeviceKind> kind = argc == 3 ? parmix::KindOfTypeNumber(argv[2]) : std::nullopt;
  if (!kind) {
    std::fprintf(stderr, "usage: parmix_libmodbus_read PORT 73000|73200|73800\n");
    return 2;
  }
  if (!LibmodbusRead(argv[1], *kind)) {
    std::fprintf(stderr, "%s: the read failed\n", argv[1]);
    return 1;
  }
  return 0;
}
