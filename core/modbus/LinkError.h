#pragma once
// Why the serial link failed, as a code the program turns into a text in the user's language, with
// the port's name and the system's own reason (which stays as the system gives it).
#include <string>

namespace parmix {

enum class PortErrorCode {
  None,
  NoPortChosen,     // the port is "-": nothing can be sent
  CannotOpen,       // the port does not exist, is held by another program, or is no serial device
  PermissionDenied, // the user may not open the port (on Linux: not in the dialout group)
  WriteFailed,      // the port refused the request's bytes
  PortVanished,     // the open port stopped working (adapter unplugged)
};

struct LinkError {
  PortErrorCode Code = PortErrorCode::None;
  std::string Port;
  std::string Reason; // the system's words; may be empty
  bool empty() const { return Code == PortErrorCode::None; }
  bool operator==(const LinkError&) const = default;
};

} // namespace parmix
