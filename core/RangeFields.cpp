/*
 * Thin wrappers that pick catalogue limits for the range fields, clamp a record range into a
 * sensor's limits and test the span.
 */
#include "RangeFields.h"

#include <algorithm>

namespace parmix {

RangeLimits RangeFieldLimits(const TSensorEntry* entry, TempUnit unit)
{
  return entry != nullptr ? RangeLimitsOf(*entry, unit) : kDesignRangeLimits;
}

RecordRange ClampedToSensor(const TSensorEntry& entry, RecordRange range)
{
  // Example: with limits -200 to 850 and MinSpanne 10, the range {900, 950} becomes {840, 850}.
  return {std::clamp(range.Begin, entry.MinWert, entry.MaxWert - entry.MinSpanne),
          std::clamp(range.End, entry.MinWert + entry.MinSpanne, entry.MaxWert)};
}

bool RangeSpanError(const TSensorEntry* entry, TempUnit unit, float shownBegin, float shownEnd)
{
  return entry != nullptr && !SpanIsValid(*entry, unit, shownBegin, shownEnd);
}

} // namespace parmix
