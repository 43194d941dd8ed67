#include "DataSetName.h"

#include "Helpers.h"
#include "StoredText.h"

#include <cstdio>
#include <ctime>

namespace parmix {

std::string ProposedDataSetName(std::string_view tag, DeviceKind kind, int year, int month, int day)
{
  std::string base(TypeNumberOf(kind));
  const std::string_view trimmedTag = TrimBlanksAndControls(tag);
  // A tag from an older file may hold Windows-1252 bytes; the name is UTF-8 like every path text.
  if (!trimmedTag.empty())
    base = TextFromStoredBytes(trimmedTag) + "_" + base;
  char date[40];
  std::snprintf(date, sizeof date, "_%04d-%02d-%02d.dat", year, month, day);
  return FileNameFromText(base) + date;
}

std::string ProposedDataSetName(std::string_view tag, DeviceKind kind)
{
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return ProposedDataSetName(tag, kind, local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

} // namespace parmix
