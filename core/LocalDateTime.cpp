/*
 * Reads the clock once and formats local dates as "DD.MM.YYYY" and "DD.MM.YYYY HH:MM"; localtime_s
 * and localtime_r both fill a caller-owned tm.
 */
#include "LocalDateTime.h"

#include <cstdio>
#include <ctime>

namespace parmix {

LocalDateTime LocalNow()
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm counts months from 0 and years from 1900.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string DateText(const LocalDateTime& at)
{
  char text[48];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", at.Day, at.Month, at.Year);
  return text;
}

std::string DateTimeText(const LocalDateTime& at)
{
  char time[24];
  std::snprintf(time, sizeof time, " %02d:%02d", at.Hour, at.Minute);
  return DateText(at) + time;
}

} // namespace parmix
