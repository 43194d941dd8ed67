#pragma once
// One traffic entry as one line of text, the same in every language so that a trace from any
// user reads alike: time in seconds since origin, direction (TX, RX, or -- when nothing crossed
// the line), the step code, the bytes in hex, and the marks in brackets, faults first with '!':
//
//      0.000 TX step  20 44 03 0B B8 00 02 48 9F
//      1.000 -- step  20 [!timeout]
//      1.000 TX step  20 44 03 0B B8 00 02 48 9F [resend]
//      1.043 RX step  20 44 03 04 00 02 00 00 4F 36 [!CRC]
#include "modbus/TrafficObserver.h"

#include <cstdint>
#include <string>

namespace parmix {

// The line without its end-of-line character.
std::string TrafficLine(const TrafficEntry& entry, std::int64_t originUs);

// Microseconds as seconds with milliseconds, "12.345"; a time before the origin counts as 0.
std::string TrafficSeconds(std::int64_t us);

// The marks as words ("resend", "!CRC", "!timeout" ...), separated by spaces; empty without marks.
std::string TrafficMarkWords(unsigned marks);

} // namespace parmix
