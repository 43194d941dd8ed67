#pragma once
// Named line faults the emulator can put on its answers, either on the n-th request or at random.
// Text form (the --fault option): NAME[=ARG]@N or NAME[=ARG]%RATE, for example "silent@2",
// "delay=1500@1", "split=40@3", "exception=4@1", "badcrc%0.25", "stale=40@6".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix::emulator {

enum class FaultKind {
  Silent,        // "silent": the request is lost on the line, neither carried out nor answered
  BadCrc,        // "badcrc": the answer goes out with its CRC low byte inverted
  Delay,         // "delay=MS": the answer starts MS ms late
  Split,         // "split=MS": the answer is sent in two halves MS ms apart (> 25 ms breaks the frame)
  Exception,     // "exception=CODE": the request is refused with that exception code, not carried out
  GarbageBefore, // "garbage-before": junk bytes (kGarbage) in front of the answer
  GarbageAfter,  // "garbage-after": junk bytes (kGarbage) behind the answer
  Stale,         // "stale=MS": the request is carried out, but the previous request's answer goes
                 // out instead, MS ms late (nothing when there was none)
  Unstored,      // "unstored": a write is answered as carried out, but the registers keep their values
};

inline constexpr std::uint8_t kGarbage[] = {0xA5, 0x5A, 0xC3};

struct Fault {
  FaultKind kind = FaultKind::Silent;
  int argument = 0;          // ms for delay, split and stale, the exception code for exception
  std::uint64_t request = 0; // the request it hits, counted from 1; 0: hits at random
  double rate = 0.0;         // chance per request (0 … 1) when request is 0

  static Fault at(FaultKind kind, std::uint64_t request, int argument = 0);
  static Fault random(FaultKind kind, double rate, int argument = 0);
  // Parses the text form; on failure returns no value and describes why in error.
  static std::optional<Fault> parse(std::string_view text, std::string& error);
  std::string text() const;

  bool operator==(const Fault&) const = default;
};

std::string_view FaultName(FaultKind kind);

// The faults that hit the request with this number: those set for it, and those with a rate whose
// draw comes out (one draw per random fault and request keeps a run reproducible from its seed).
template <typename Random> std::vector<Fault> FaultsFor(const std::vector<Fault>& faults, std::uint64_t request, Random& random)
{
  std::vector<Fault> hits;
  for (const Fault& f : faults) {
    if (f.request != 0) {
      if (f.request == request)
        hits.push_back(f);
    } else if (static_cast<double>(random()) / 4294967296.0 < f.rate) {
      hits.push_back(f);
    }
  }
  return hits;
}

} // namespace parmix::emulator
