#pragma once
// The identity read (steps 1-4) as the session's operations run it. Modbus RTU answers carry no
// request number, so a late answer to a request given up earlier can pass for the identity of the
// device; an identity that differs from the one the device gave before is therefore read once
// more, and that second read stands. An exception answer that ends the read is kept with its code.
#include "device/ChainAction.h"
#include "device/Identity.h"
#include "device/ResponseFrame.h"

#include <cstdint>
#include <optional>

namespace parmix {

class IdentityRead {
public:
  explicit IdentityRead(DeviceIdentity& identity) : identity_(identity) {}

  // The first request; remembers the identity read before.
  ChainAction Begin();
  // Next: the request to send; Done: identity holds what the device answered; Failed: the read
  // failed (ExceptionCode() says whether the device refused it).
  ChainAction OnAnswer(int step, const ResponseFrame& answer);
  std::optional<std::uint8_t> ExceptionCode() const { return exception_; }

private:
  DeviceIdentity& identity_;
  DeviceIdentity before_;
  bool confirming_ = false;
  std::optional<std::uint8_t> exception_;
};

} // namespace parmix
