/*
 * Builds at compile time a table of every resourcestring from Units.def by X-macro, each marked
 * translated or not. It also makes a plain list of the strings for AllResourceStrings.
 * IsUntranslated scans the whole table linearly.
 */
#include "Strings.h"

#include <algorithm>
#include <array>

namespace parmix {
namespace {

struct Registered {
  ResourceString String;
  bool Translated;
};

constexpr Registered kAll[] = {
#define PARMIX_RS(unit, name, text) {rs::unit::name, true},
#define PARMIX_RS_UNTRANSLATED(unit, name, text) {rs::unit::name, false},
#include "units/Units.def"
#undef PARMIX_RS_UNTRANSLATED
#undef PARMIX_RS
};

constexpr std::size_t kCount = std::size(kAll);

// Copies only the strings into kList, so that a span of ResourceString can be returned without the
// flags.
constexpr std::array<ResourceString, kCount> MakeList()
{
  std::array<ResourceString, kCount> list{};
  for (std::size_t i = 0; i < kCount; ++i)
    list[i] = kAll[i].String;
  return list;
}

constexpr std::array<ResourceString, kCount> kList = MakeList();

} // namespace

std::span<const ResourceString> AllResourceStrings() { return kList; }

bool IsUntranslated(std::string_view identifier)
{
  return std::any_of(std::begin(kAll), std::end(kAll),
                     [identifier](const Registered& r) { return !r.Translated && r.String.Id == identifier; });
}

} // namespace parmix
