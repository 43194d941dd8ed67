/*
 * Matches entries against a filter. Each non-empty criterion must hold, and the tag is matched in
 * lower case on both sides.
 */
#include "record/EntryFilter.h"

namespace parmix {

std::string FoldedText(std::string_view text)
{
  std::string folded(text);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool PassesFilter(const EntryFilter& filter, const CommissioningEntry& entry, std::string_view foldedTag)
{
  // A plain text comparison, which orders times correctly when both texts have the same ISO 8601
  // layout.
  if (!filter.Since.empty() && entry.Time < filter.Since)
    return false;
  // The serial matches anywhere in its decimal digits: "234" passes serial 12345.
  if (!filter.Serial.empty() && std::to_string(entry.SerialNo).find(filter.Serial) == std::string::npos)
    return false;
  return filter.Tag.empty() || foldedTag.find(FoldedText(filter.Tag)) != std::string_view::npos;
}

bool PassesFilter(const EntryFilter& filter, const CommissioningEntry& entry)
{
  return PassesFilter(filter, entry, FoldedText(entry.Tag));
}

} // namespace parmix
