#pragma once
// Field-by-field comparison of two device records: what a read-back after a write and a comparison
// of a device with a data set both report. Values are compared as stored, bit for bit, so a single
// that was sent is the same only when the device gives back the very same bits.
#include "DeviceParams.h"
#include "RecordFields.h"

#include <span>
#include <string>
#include <vector>

namespace parmix {

struct FieldDifference {
  const RecordField* Field = nullptr;
  FieldValue Left;  // the first record's value (the device's, in a read-back)
  FieldValue Right; // the second record's value (what was sent, or the data set's)
};

// The fields among the given ones whose values differ, in the given order.
std::vector<FieldDifference> CompareFields(const TDeviceParams& left, const TDeviceParams& right,
                                           std::span<const RecordField* const> fields);

// Whether two values are the same, singles bit for bit.
bool SameFieldValue(const FieldValue& a, const FieldValue& b);

// A value as one line of text: numbers as the record holds them, singles as their shortest text,
// texts in double quotes, points as X:Y pairs up to the end marker.
std::string FieldValueText(const FieldValue& value);

} // namespace parmix
