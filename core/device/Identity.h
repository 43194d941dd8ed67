#pragma once
// The identity of the attached transmitter and the four-request identity read (steps 1-4).
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "device/ChainAction.h"
#include "device/ResponseFrame.h"
#include "device/TransmitterRegisters.h"

#include <cstdint>

namespace parmix {

struct DeviceIdentity {
  std::uint8_t DeviceType = 255;   // register 3000 low byte
  std::uint8_t DeviceVariant = 0;  // register 3000 high byte; bit 7 marks a special device
  std::uint8_t DeviceCodeHigh = 0; // register 3001 high byte
  std::uint8_t DeviceCodeLow = 32; // register 3001 low byte
  std::uint16_t FirmwareVersion = 0;
  std::uint8_t DevicePcMode = 1;   // register 22 (102 on type-4 devices): 1 PC settings, 0 DIP switches
  // The device refused the PC-mode read (or answered it without the register): DevicePcMode is the
  // kept 1, not what the device works with.
  bool PcModeRefused = false;
  bool operator==(const DeviceIdentity&) const = default;
};

// The register that tells the PC mode: kPcModeType4 on devices of type 4, else kPcMode.
RegisterBlock PcModeRegister(std::uint8_t deviceType);

// Step 1: read the identity registers.
ChainAction StartIdentityRead();
// Steps 1-4. An exception or short answer to a register read ends the read as failed, except the
// PC-mode read, whose exception keeps DevicePcMode and sets PcModeRefused.
ChainAction HandleIdentityResponse(int step, const ResponseFrame& answer, DeviceIdentity& identity);

// A device window accepts the device only when its type is 2 and its variant the window's own.
bool IsAcceptedBy(DeviceKind kind, const DeviceIdentity& identity);
// LoadStatus for a device that answered but was not accepted: 2 special (variant bit 7), else 0.
std::uint8_t RejectionStatus(const DeviceIdentity& identity);

} // namespace parmix
