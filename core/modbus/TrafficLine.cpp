/*
 * Renders a traffic entry as one text line: time since an origin in seconds with milliseconds, a
 * direction word, the step, the bytes in hex, then the mark words in brackets.
 */
#include "modbus/TrafficLine.h"

#include <array>
#include <cstdio>
#include <utility>

namespace parmix {

namespace {

// Faults first, so that a reader sees them at the start of the brackets.
constexpr std::array<std::pair<unsigned, const char*>, 8> kMarkWords{{
    {tmCrcError, "!CRC"},
    {tmForeign, "!foreign"},
    {tmStale, "!stale"},
    {tmTimeout, "!timeout"},
    {tmGivenUp, "!given-up"},
    {tmDrained, "!drained"},
    {tmException, "exception"},
    {tmResend, "resend"},
}};

const char* DirectionWord(TrafficDirection direction)
{
  switch (direction) {
  case TrafficDirection::Sent:
    return "TX";
  case TrafficDirection::Received:
    return "RX";
  case TrafficDirection::None:
    break;
  }
  return "--";
}

} // namespace

// Each set bit named in kMarkWords adds its word in table order, separated by spaces; bits not in
// the table are left out. For example, tmResend with tmCrcError gives "!CRC resend".
std::string TrafficMarkWords(unsigned marks)
{
  std::string words;
  for (const auto& [mark, word] : kMarkWords) {
    if ((marks & mark) == 0)
      continue;
    if (!words.empty())
      words += ' ';
    words += word;
  }
  return words;
}

std::string TrafficSeconds(std::int64_t us)
{
  // Negative times show as zero, and milliseconds are truncated: 1234567 us gives "1.234".
  us = us < 0 ? 0 : us;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(us / 1000000),
                              static_cast<long long>(us % 1000000 / 1000));
  return {text, static_cast<std::size_t>(n > 0 ? n : 0)};
}

std::string TrafficLine(const TrafficEntry& entry, std::int64_t originUs)
{
  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string seconds = TrafficSeconds(entry.TimeUs - originUs);
  char head[64];
  // The seconds are right-aligned in 10 characters and the step in 3, so the columns line up.
  const int n = std::snprintf(head, sizeof head, "%10s %s step %3d", seconds.c_str(), DirectionWord(entry.Direction),
                              entry.Step);
  std::string line(head, static_cast<std::size_t>(n > 0 ? n : 0));
  line.reserve(line.size() + entry.Bytes.size() * 3 + 32);
  for (const std::uint8_t b : entry.Bytes) {
    line += ' ';
    // The high nibble comes first: 0x3A is written as " 3A".
    line += kHex[b >> 4];
    line += kHex[b & 0x0F];
  }
  // An entry without marks gets no brackets.
  if (entry.Marks != 0) {
    line += " [";
    line += TrafficMarkWords(entry.Marks);
    line += ']';
  }
  return line;
}

} // namespace parmix
