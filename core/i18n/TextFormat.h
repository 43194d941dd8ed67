#pragma once
// The "%s" formatting the catalogs' texts use.
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

// Replaces the "%s" in pattern by the arguments in order; "%%" gives "%". A "%s" without an
// argument is left as it is, arguments without a "%s" are ignored (a German built-in text may lack
// the program name that its translations carry).
std::string FormatText(std::string_view pattern, const std::vector<std::string>& arguments);

} // namespace parmix
