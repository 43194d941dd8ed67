#include "DataSetName.h"

#include "Helpers.h"
#include "LocalDateTime.h"
#include "StoredText.h"

#include <cstdio>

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
  const LocalDateTime today = LocalNow();
  return ProposedDataSetName(tag, kind, today.Year, today.Month, today.Day);
}

} // namespace parmix
