#pragma once
// Times of the commissioning record: UTC in ISO 8601 to the second ("2026-12-13T12:03:40Z"), a form
// whose text order is its time order, so filters and sorting compare the texts.
#include <optional>
#include <string>
#include <string_view>

namespace parmix {

std::string UtcNowText();

// Whether the text is exactly "YYYY-MM-DDTHH:MM:SSZ" with a valid date and time.
bool IsUtcTimeText(std::string_view text);

// The first instant a "since" filter lets through, as a time text: "2026-12-01" (from its start),
// "2026-12-01T08:30", "2026-12-01T08:30:15" or the same with a "Z"; a blank between date and time
// is taken too. nullopt for anything else.
std::optional<std::string> SinceBound(std::string_view text);

} // namespace parmix
