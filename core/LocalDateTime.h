#pragma once
// A local calendar date and time to the second; the protocol prints it to the minute: "07.03.2013 14:05".
#include <string>

namespace parmix {

struct LocalDateTime {
  int Day = 1;
  int Month = 1;
  int Year = 2000;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The current local date and time.
LocalDateTime LocalNow();

// "%02d.%02d.%04d" of day, month and year.
std::string DateText(const LocalDateTime& at);

// The date, a blank and "%02d:%02d" of hour and minute.
std::string DateTimeText(const LocalDateTime& at);

} // namespace parmix
