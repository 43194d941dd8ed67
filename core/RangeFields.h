#pragma once
// The two measuring-range fields of a device window: their limits for the selected sensor, the
// range a newly selected sensor leaves in the record, and the span check. Record values are in the
// sensor's own unit, field values in the unit shown.
#include "sensors/SensorCatalogue.h"
#include "sensors/SensorEntry.h"
#include "TempUnit.h"

namespace parmix {

// The fields' design limits, which hold while no sensor is selected.
inline constexpr RangeLimits kDesignRangeLimits{-270.0F, 2500.0F, -200.0F, 2500.0F, 0.0F};

// The limits of the fields in the unit shown; the design limits without a sensor (nullptr).
RangeLimits RangeFieldLimits(const TSensorEntry* entry, TempUnit unit);

// A range in the record's unit.
struct RecordRange {
  float Begin = 0.0F;
  float End = 100.0F;
};

// The range clamped into the sensor's limits: the begin to MinWert ... MaxWert - MinSpanne, the end
// to MinWert + MinSpanne ... MaxWert. Clamped in the record's unit, so that a value inside the limits
// is kept exactly.
RecordRange ClampedToSensor(const TSensorEntry& entry, RecordRange range);

// Whether the fields show a span below the sensor's minimum (the red fields and SpanError). Without a
// sensor there is no minimum to miss.
bool RangeSpanError(const TSensorEntry* entry, TempUnit unit, float shownBegin, float shownEnd);

} // namespace parmix
