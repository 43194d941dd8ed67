#pragma once
// Which entries a list shows: a tag and a serial number (each a part of it, the tag without regard
// to case) and the first time.
#include "record/CommissioningEntry.h"

#include <string>

namespace parmix {

struct EntryFilter {
  std::string Tag;    // empty: any
  std::string Serial; // decimal digits of the serial number; empty: any
  std::string Since;  // a time text from SinceBound; empty: any
};

// ASCII letters in lower case; other bytes (UTF-8 of ä, é ...) stay.
std::string FoldedText(std::string_view text);

// Whether the entry passes; foldedTag is FoldedText(entry.Tag), which a list keeps at hand.
bool PassesFilter(const EntryFilter& filter, const CommissioningEntry& entry, std::string_view foldedTag);
bool PassesFilter(const EntryFilter& filter, const CommissioningEntry& entry);

} // namespace parmix
