#pragma once
// Every text the user sees is a resourcestring of the unit (window) that shows it: identifier
// "unit.rsname" in lower case, built-in value German with umlauts written as ae, oe, ue, ss.
// parmix::rs::kv73000::rsdateifehlerhaft is {"kv73000.rsdateifehlerhaft", "Datei fehlerhaft!"};
// show it with Tr() (i18n/Localizer.h).
//
// Adding a text to a unit: one line in units/<unit>.def,
//   PARMIX_RS(unit, rsname, "Built-in text")              translated by the catalogs
//   PARMIX_RS_UNTRANSLATED(unit, rsname, "Built-in text") the same text in every language
// and in each of resources/po/de/<unit>.po, en/<unit>.po, fr/<unit>.po an entry
//   #: unit.rsname
//   msgctxt "unit.rsname"
//   msgid "Built-in text"
//   msgstr "Translation"          (msgstr "" for an untranslated text)
// Adding a unit: create units/<unit>.def and list it in units/Units.def.
// The i18n tests check that every text is in all three catalogs with matching placeholders.
#include "ResourceString.h"

#include <span>
#include <string_view>

#define PARMIX_RS(unit, name, text)                                                                   \
  namespace parmix::rs::unit {                                                                        \
  inline constexpr ::parmix::ResourceString name{#unit "." #name, text};                              \
  }
#define PARMIX_RS_UNTRANSLATED(unit, name, text) PARMIX_RS(unit, name, text)
#include "units/Units.def"
#undef PARMIX_RS_UNTRANSLATED
#undef PARMIX_RS

namespace parmix {

// Every resourcestring the program declares, unit by unit in the order of the .def files.
std::span<const ResourceString> AllResourceStrings();

// True for a text declared with PARMIX_RS_UNTRANSLATED (the catalogs leave it as built in).
bool IsUntranslated(std::string_view identifier);

} // namespace parmix
