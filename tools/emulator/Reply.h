#pragma once
// What the transmitter puts on the line for one request, with the line faults that hit it: the
// bytes, how late they start, and where a split answer pauses. Both the emulator on a
// pseudo-terminal and the in-process emulated port send what this plans.
#include "Fault.h"
#include "LiveValues.h"
#include "RegisterMap.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace parmix::emulator {

struct Reply {
  bool answered = false;           // false: nothing goes out (a lost request)
  std::vector<std::uint8_t> bytes; // junk included
  int delayMs = 0;                 // before the first byte
  std::size_t splitAt = 0;         // 0: in one piece; else the second part starts at this byte
  int splitMs = 0;                 // pause before the second part
  std::string notes;               // the faults, for the log (" silent@2 ...")
};

// Carries out the request frame (address and CRC already checked) under the faults that hit it and
// plans the reply. previousAnswer is the last answer sent (for a stale answer); the new regular
// answer replaces it. With live values, the live registers are brought up to the time now before
// the request is carried out, and the device reacts to what the request wrote (simulation mode,
// teach-in command) afterwards.
Reply PlanReply(RegisterMap& registers, std::span<const std::uint8_t> frame, const std::vector<Fault>& faults,
                std::vector<std::uint8_t>& previousAnswer, LiveValues* live = nullptr,
                std::chrono::milliseconds now = std::chrono::milliseconds{0});

} // namespace parmix::emulator
