/*
 * Compares values held in FieldValue and turns them into text. Singles and characteristic points
 * compare by their bit patterns, and every other alternative compares with the variant's own
 * equality. CompareFields applies SameFieldValue across a field list. FieldValueText prints the
 * points only up to the end marker.
 */
#include "compare/RecordComparison.h"

#include "device/RegisterBlocks.h"

#include <bit>
#include <cstdint>

namespace parmix {
namespace {

// Comparing bits makes 0.0 and -0.0 differ and makes a NaN equal to one with the same bits, the
// reverse of what == gives.
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

bool SamePoints(const std::vector<TKlPunkt>& a, const std::vector<TKlPunkt>& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].X != b[i].X || !SameBits(a[i].Y, b[i].Y))
      return false;
  return true;
}

} // namespace

bool SameFieldValue(const FieldValue& a, const FieldValue& b)
{
  // Values holding different alternatives are never the same, so the std::get calls on b below
  // cannot throw.
  if (a.index() != b.index())
    return false;
  if (const auto* single = std::get_if<float>(&a))
    return SameBits(*single, std::get<float>(b));
  if (const auto* points = std::get_if<std::vector<TKlPunkt>>(&a))
    return SamePoints(*points, std::get<std::vector<TKlPunkt>>(b));
  // Whole numbers and texts fall through to the variant's own equality.
  return a == b;
}

std::vector<FieldDifference> CompareFields(const TDeviceParams& left, const TDeviceParams& right,
                                           std::span<const RecordField* const> fields)
{
  std::vector<FieldDifference> differences;
  for (const RecordField* field : fields) {
    FieldValue a = GetField(left, *field);
    FieldValue b = GetField(right, *field);
    if (!SameFieldValue(a, b))
      differences.push_back({field, std::move(a), std::move(b)});
  }
  return differences;
}

std::string FieldValueText(const FieldValue& value)
{
  if (const auto* integer = std::get_if<long long>(&value))
    return std::to_string(*integer);
  if (const auto* single = std::get_if<float>(&value))
    return SingleText(*single);
  if (const auto* text = std::get_if<std::string>(&value))
    return "\"" + *text + "\"";
  std::string out;
  // Points stop at the first one whose Y has the marker's exact bits. For example, two points
  // followed by the marker print as two X:Y pairs joined by a comma. When no point comes before
  // the marker, the text is "-".
  const float marker = KlEndMarkerValue();
  for (const TKlPunkt& point : std::get<std::vector<TKlPunkt>>(value)) {
    if (SameBits(point.Y, marker))
      break;
    out += (out.empty() ? "" : ",") + std::to_string(point.X) + ":" + SingleText(point.Y);
  }
  return out.empty() ? "-" : out;
}

} // namespace parmix
