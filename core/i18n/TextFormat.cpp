/*
 * Builds the result in one left-to-right pass, replacing each two-character escape and copying
 * everything else.
 */
#include "i18n/TextFormat.h"

namespace parmix {

std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments)
{
  std::string result;
  result.reserve(pattern.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' as the last character has no escape to complete and is copied as it is.
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == '%') {
        result += '%';
        ++i;
        continue;
      }
      if (pattern[i + 1] == 's' && next < arguments.size()) {
        result += arguments[next++];
        ++i;
        continue;
      }
    }
    result += pattern[i];
  }
  return result;
}

} // namespace parmix
