#pragma once
// What crosses the line, as the master sees it: each request it sends (resends too), each frame it
// receives with its faults, each request it gives up, and the bytes it drops while the line drains.
// A traffic log or trace attaches a TrafficObserver to the master; without one the master reports
// nothing and pays nothing.
#include "modbus/ModbusFlags.h"

#include <cstdint>
#include <span>

namespace parmix {

enum class TrafficDirection {
  Sent,     // a request frame went out
  Received, // bytes came in (a frame, or bytes dropped)
  None,     // nothing crossed the line: a response timeout or a request given up
};

// Marks of an entry (bits, combined with or).
enum TrafficMark : unsigned {
  tmResend = 1u << 0,        // a request sent again after a timeout or a corrupted answer
  tmCrcError = 1u << 1,      // the frame's last two bytes are not its CRC (or it is too short or too long)
  tmForeign = 1u << 2,       // another slave's or another function's frame
  tmStale = 1u << 3,         // a well-formed answer to another request (a late answer)
  tmException = 1u << 4,     // the device refused the request with an exception
  tmTimeout = 1u << 5,       // no answer within the response timeout
  tmGivenUp = 1u << 6,       // the last send went unanswered or was corrupted: the request failed
  tmDrained = 1u << 7,       // bytes nobody asked for, dropped (while draining, idle, after an answer)
};

// The marks of a received frame checked with these flags (ModbusFlags).
constexpr unsigned TrafficMarks(int flags)
{
  if (flags & mfCrcError)
    return tmCrcError; // the other flags of a corrupted frame mean nothing
  unsigned marks = 0;
  if (flags & (mfWrongAddress | mfWrongFunction))
    marks |= tmForeign;
  if (flags & mfWrongAnswer)
    marks |= tmStale;
  if (flags & mfException)
    marks |= tmException;
  return marks;
}

// The marks that tell of a fault on the line (not a resend or a refusal by the device).
inline constexpr unsigned kTrafficFaults = tmCrcError | tmForeign | tmStale | tmTimeout | tmGivenUp | tmDrained;

struct TrafficEntry {
  std::int64_t TimeUs = 0; // on the link's clock
  TrafficDirection Direction = TrafficDirection::None;
  int Step = 0;            // ModbusStep when the entry was made
  unsigned Marks = 0;
  std::span<const std::uint8_t> Bytes; // valid only during the call
};

class TrafficObserver {
public:
  virtual ~TrafficObserver() = default;
  virtual void onTraffic(const TrafficEntry& entry) = 0;
};

} // namespace parmix
