/*
 * Converts line faults between their text form and Fault values. A table pairs each kind with its
 * name and with whether it takes a number. FaultName and parse both look names up in that table,
 * so a new kind needs a row there. Parse splits NAME[=ARG] from @N or %RATE and checks each part,
 * and text writes a fault back in the same form.
 */
#include "Fault.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <utility>

namespace parmix::emulator {

namespace {

struct FaultSpelling {
  FaultKind kind;
  std::string_view name;
  bool hasArgument;
};

constexpr std::array<FaultSpelling, 9> kSpellings{{
    {FaultKind::Silent, "silent", false},
    {FaultKind::BadCrc, "badcrc", false},
    {FaultKind::Delay, "delay", true},
    {FaultKind::Split, "split", true},
    {FaultKind::Exception, "exception", true},
    {FaultKind::GarbageBefore, "garbage-before", false},
    {FaultKind::GarbageAfter, "garbage-after", false},
    {FaultKind::Stale, "stale", true},
    {FaultKind::Unstored, "unstored", false},
}};

// Base 10 only, and the whole text must be consumed. For double the general format applies, so
// "0.25" and "1e-1" both parse.
template <typename T> bool ParseNumber(std::string_view text, T& value)
{
  if (text.empty())
    return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

} // namespace

std::string_view FaultName(FaultKind kind)
{
  for (const FaultSpelling& s : kSpellings)
    if (s.kind == kind)
      return s.name;
  // Returned for a kind that has no row in the table.
  return "?";
}

Fault Fault::at(FaultKind kind, std::uint64_t request, int argument) { return Fault{kind, argument, request, 0.0}; }

Fault Fault::random(FaultKind kind, double rate, int argument) { return Fault{kind, argument, 0, rate}; }

std::optional<Fault> Fault::parse(std::string_view text, std::string& error)
{
  // The first '@' or '%' splits the text: "delay=1500@1" gives the head "delay=1500" and the when
  // part "1".
  const std::size_t at = text.find_first_of("@%");
  if (at == std::string_view::npos) {
    error = "fault '" + std::string(text) + "' needs @N (n-th request) or %RATE (chance 0..1)";
    return std::nullopt;
  }
  std::string_view head = text.substr(0, at);
  const std::string_view when = text.substr(at + 1);
  std::string_view argumentText;
  if (const std::size_t eq = head.find('='); eq != std::string_view::npos) {
    argumentText = head.substr(eq + 1);
    head = head.substr(0, eq);
  }
  const FaultSpelling* spelling = nullptr;
  // The loop has no break; the names are distinct, so at most one row matches.
  for (const FaultSpelling& s : kSpellings)
    if (s.name == head)
      spelling = &s;
  if (spelling == nullptr) {
    error = "unknown fault '" + std::string(head) +
            "' (silent, badcrc, delay=MS, split=MS, exception=CODE, garbage-before, garbage-after, stale=MS, unstored)";
    return std::nullopt;
  }
  Fault fault;
  fault.kind = spelling->kind;
  if (spelling->hasArgument) {
    // An empty argument fails ParseNumber, so "delay@1" is rejected. Exception codes must lie in
    // 1..255, and millisecond arguments must not be negative.
    if (!ParseNumber(argumentText, fault.argument) || fault.argument < 0 ||
        (fault.kind == FaultKind::Exception && (fault.argument < 1 || fault.argument > 255))) {
      error = "fault '" + std::string(head) + "' needs a number: " + std::string(head) +
              (fault.kind == FaultKind::Exception ? "=CODE (1..255)" : "=MS");
      return std::nullopt;
    }
  } else if (!argumentText.empty()) {
    error = "fault '" + std::string(head) + "' takes no argument";
    return std::nullopt;
  }
  if (text[at] == '@') {
    if (!ParseNumber(when, fault.request) || fault.request == 0) {
      error = "request number after @ must be 1 or more: '" + std::string(text) + "'";
      return std::nullopt;
    }
  } else {
    // from_chars for double is complete in the libraries this builds with.
    if (!ParseNumber(when, fault.rate) || !(fault.rate >= 0.0 && fault.rate <= 1.0)) {
      error = "rate after % must be between 0 and 1: '" + std::string(text) + "'";
      return std::nullopt;
    }
  }
  return fault;
}

std::string Fault::text() const
{
  std::string result(FaultName(kind));
  // These are the same kinds whose table rows take an argument, so parse reads back what this
  // writes.
  if (kind == FaultKind::Delay || kind == FaultKind::Split || kind == FaultKind::Exception || kind == FaultKind::Stale)
    result += "=" + std::to_string(argument);
  if (request != 0) {
    result += "@" + std::to_string(request);
  } else {
    std::array<char, 32> buffer{};
    // %% prints a literal percent sign and %g prints the rate shortly, so
    // Fault::random(FaultKind::BadCrc, 0.25).text() gives "badcrc%0.25".
    std::snprintf(buffer.data(), buffer.size(), "%%%g", rate);
    result += buffer.data();
  }
  return result;
}

} // namespace parmix::emulator
