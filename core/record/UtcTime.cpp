/*
 * Builds and checks the UTC time texts of the commissioning record. UtcNowText formats the system
 * clock, cut down to whole seconds. IsUtcTimeText accepts only the exact 20-character form.
 * SinceBound turns the looser texts a filter field takes into that same form, so that comparing
 * texts compares instants. Digits and ValidDate are the parsing steps that both checks share.
 */
#include "record/UtcTime.h"

#include <chrono>
#include <cstdio>

namespace parmix {
namespace {

// Reads count decimal digits from position at into value. It fails when the text ends early or a
// non-digit comes up, and value then holds the digits read so far. Example: "2026-12" at 5 with
// count 2 gives 12.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
      return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// Years before 1970 fail. year_month_day::ok checks the month range and the month's length, leap
// years included: 2024-02-29 passes, 2025-02-29 fails. Digits never yields a negative number, so
// the unsigned casts cannot wrap.
bool ValidDate(int year, int month, int day)
{
  using namespace std::chrono;
  return year >= 1970 && year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}}
                             .ok();
}

} // namespace

std::string UtcNowText()
{
  using namespace std::chrono;
  // Flooring to seconds keeps fractions out of hh_mm_ss. The time of day is then the distance from
  // the day's midnight.
  const auto now = floor<seconds>(system_clock::now());
  const auto day = floor<days>(now);
  const year_month_day date{day};
  const hh_mm_ss time{now - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

bool IsUtcTimeText(std::string_view text)
{
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Every field sits at a fixed position. The length check comes first, so every index up to 19
  // exists.
  return text.size() == 20 && Digits(text, 0, 4, y) && text[4] == '-' && Digits(text, 5, 2, mo) && text[7] == '-' &&
         Digits(text, 8, 2, d) && text[10] == 'T' && Digits(text, 11, 2, h) && text[13] == ':' &&
         Digits(text, 14, 2, mi) && text[16] == ':' && Digits(text, 17, 2, s) && text[19] == 'Z' &&
         ValidDate(y, mo, d) && h < 24 && mi < 60 && s < 60;
}

std::optional<std::string> SinceBound(std::string_view text)
{
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // A trailing "Z" is optional and is stripped once before the length checks.
  if (!text.empty() && text.back() == 'Z')
    text.remove_suffix(1);
  if (text.size() < 10 || !Digits(text, 0, 4, y) || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
      !Digits(text, 8, 2, d) || !ValidDate(y, mo, d))
    return std::nullopt;
  // A time part needs 'T' or a blank, then HH:MM. Without a time part h, mi and s stay 0:
  // "2026-12-01" gives "2026-12-01T00:00:00Z".
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, h) || text.size() < 16 || text[13] != ':' ||
        !Digits(text, 14, 2, mi))
      return std::nullopt;
    // Only lengths 16 (no seconds) and 19 (":SS") pass, so "2026-12-01 08:30" gives
    // "2026-12-01T08:30:00Z" and a length of 17 or 18 is refused.
    if (text.size() == 19 ? (text[16] != ':' || !Digits(text, 17, 2, s)) : text.size() != 16)
      return std::nullopt;
    if (h > 23 || mi > 59 || s > 59)
      return std::nullopt;
  }
  char bound[32];
  std::snprintf(bound, sizeof bound, "%04d-%02d-%02dT%02d:%02d:%02dZ", y, mo, d, h, mi, s);
  return std::string(bound);
}

} // namespace parmix
