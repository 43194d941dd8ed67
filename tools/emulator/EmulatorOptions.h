#pragma once
// What the emulated transmitter is and how it behaves on the line; filled from the command line of
// parmix-emulator or directly by a test or the demo.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "Fault.h"
#include "LiveValues.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace parmix::emulator {

struct EmulatorOptions {
  // Device kind; without one the kind of the data set, else the universal transmitter.
  std::optional<DeviceKind> kind;
  // kFirmwareVersion; default 0x0210 (universal) or 0x0110 (Pt, thermocouple), or that of the data set.
  std::optional<std::uint16_t> firmware;
  bool pcMode = true;           // kPcMode (kPcModeType4 for type 4): 1 PC settings, 0 DIP switches
  bool special = false;         // bit 7 of the variant in kIdentity: a special device
  bool type4 = false;           // device type 4 in kIdentity; kPcModeType4 holds the PC mode
  std::uint8_t codeHigh = 0;    // kIdentity, second register, high byte
  std::uint8_t codeLow = 0x20;  // its low byte
  std::optional<std::uint32_t> serial; // kSerialNumber; default 100001 or that of the data set
  std::string configFile;       // data set (.dat) whose configuration the device starts with
  std::optional<TDeviceParams> config; // the same given in memory (used instead of configFile)

  std::string linkPath;         // symlink to the slave side, removed when the emulator ends
  std::string dumpOnExitPath;   // register dump written when the emulator ends

  bool baudTiming = false;      // pace the line like 9600 baud 8E2 (1.25 ms per character)
  bool log = false;             // each request and answer in hex
  // Receives the log lines; without one they go to stderr.
  std::function<void(const std::string&)> logSink;

  std::vector<Fault> faults;
  std::uint32_t seed = 1;       // for faults given with a rate

  // The measured value drifts, the output follows it, simulation and teach-in are obeyed. Off, the
  // live registers (kLiveValues, kOutputPercent, kStatusWord, kTeachInEndPoints) stay as written,
  // for tests that set them by hand.
  bool live = true;
  // Status conditions switched on from the start (--condition NAME, or --fault NAME).
  std::vector<LiveCondition> conditions;
};

struct ParsedArguments {
  EmulatorOptions options;
  bool help = false;
};

// Parses the arguments after the program name. On a mistake returns no value and says why in error.
std::optional<ParsedArguments> ParseEmulatorArguments(std::span<const std::string> args, std::string& error);
std::string EmulatorUsage();

} // namespace parmix::emulator
