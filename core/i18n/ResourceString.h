#pragma once
// A text the user sees: the catalog identifier ("unit.rsname") and the built-in German text shown when
// no catalog has it.
#include <string_view>

namespace parmix {

struct ResourceString {
  std::string_view Id;
  std::string_view Builtin;
};

} // namespace parmix
