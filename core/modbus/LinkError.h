#pragma once
// Why the serial link failed, as a code the program turns into a text in the user's language, with
// the port's name and the system's own reason (which stays as the system gives it).
#include <string>

namespace parmix {

enum class PortErrorCode {
  None,
  NoPortChosen,     // the port is "-": nothing can be sent
  CannotOpen,       // the port cannot be opened for a reason not told apart below
  PermissionDenied, // the user may not open the port (on Linux: not in the group owning the device)
  WriteFailed,      // the port refused the request's bytes
  PortVanished,     // the open port stopped working (adapter unplugged)
  NotFound,         // there is no port (or file) of that name
  NotAPort,         // the name is a folder or a file that is no serial port
  InUse,            // another program holds the port
};

struct LinkError {
  PortErrorCode Code = PortErrorCode::None;
  std::string Port;
  std::string Reason; // the system's words; may be empty
  bool empty() const { return Code == PortErrorCode::None; }
  bool operator==(const LinkError&) const = default;
};

} // namespace parmix
