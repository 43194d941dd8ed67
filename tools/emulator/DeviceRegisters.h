#pragma once
// The register image of one transmitter: its identity, its configuration as the registers hold it,
// and which registers exist for its kind.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "EmulatorOptions.h"
#include "RegisterMap.h"

#include <cstdint>

namespace parmix::emulator {

struct DeviceSetup {
  DeviceKind kind = DeviceKind::Universal;
  std::uint8_t type = 2;     // kIdentity, first register, low byte
  std::uint8_t variant = 0;  // its high byte: the kind's variant code, bit 7 for a special device
  std::uint8_t codeHigh = 0; // kIdentity, second register
  std::uint8_t codeLow = 0x20;
  bool pcMode = true;        // kPcMode, or kPcModeType4 for type 4
  // The configuration, plus the device's own SerialNo, DeviceText, Firmware, FirmwareAux and Info20.
  TDeviceParams params;
};

// A valid configuration to start with: universal Pt 100 3-wire 0 … 100 °C 4 … 20 mA, firmware 0x0210;
// Pt 100 3-wire 0 … 100 °C 4 … 20 mA, firmware 0x0110; thermocouple type K internal compensation
// 0 … 400 °C 4 … 20 mA, firmware 0x0110. Tag "DEMO", device text "KV73000" (…), serial 100001.
// The DIP block equals the PC block.
TDeviceParams DefaultConfiguration(DeviceKind kind);

// Resolves the options: the configuration comes from EmulatorOptions::config, else from the data
// set, else from DefaultConfiguration; --firmware and --serial win over both. A data set that cannot
// be read, or whose kind differs from an explicit kind, throws std::runtime_error.
DeviceSetup MakeDeviceSetup(const EmulatorOptions& options);

// Register map of the device. Every kind: the live values, output percent, status word, information
// word and PC mode (read), the simulation block (read/write), the teach-in command (write single) and
// end points (read), the identity, serial number, device text and firmware (read), the
// identification mark and the finish of a write (write single, each takes only its one value), the
// time stamp (write multiple), the PC settings up to the range's auxiliary word (read, write
// multiple) and their DIP copy (read), the tag (read, write multiple), the output word (read/write),
// its auxiliary word and error behaviour (read, write single) and their DIP copies (read); the PC
// mode of type 4 on such devices. The universal transmitter also has the cold-junction temperature
// and line resistance of both settings, the characteristic and, from firmware 0x0200, the adjustable
// output range. The Pt and thermocouple transmitters have neither: their transfers never touch them.
RegisterMap BuildDeviceRegisters(const DeviceSetup& setup);

} // namespace parmix::emulator
