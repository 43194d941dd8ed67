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
  std::uint8_t type = 2;     // register 3000 low byte
  std::uint8_t variant = 0;  // register 3000 high byte: the kind's variant code, bit 7 for a special device
  std::uint8_t codeHigh = 0; // register 3001
  std::uint8_t codeLow = 0x20;
  bool pcMode = true;        // register 22, or 102 for type 4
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

// Register map of the device. Every kind: live values 0-3, 12-13, 17 (read), 20-22 info word and
// PC mode, 1000-1004 simulation (read/write), 1100 teach-in (write), identity 3000-3011, 3028-3029,
// 5001 (write, takes only 0xFFFF), 5002-5003 time stamp (write), 5100-5106 PC block (read, write
// multiple), 5120-5126 DIP block, 5150-5157 tag, 5200 (read/write), 5206-5207, 5220, 5226-5227,
// 6024-6027 teach-in end points, 8212 (write, takes only 0x0043); 102 with type 4. The universal
// transmitter also has 5107-5110 and 5127-5130 (cold junction, line resistance), 5300-5378 (the
// characteristic) and, from firmware 0x0200, 5201-5204 (adjustable output range). The Pt and
// thermocouple transmitters have neither: their transfers never touch them.
RegisterMap BuildDeviceRegisters(const DeviceSetup& setup);

} // namespace parmix::emulator
