#pragma once
// The program's translation catalogs and its current language. The three catalogs "Parmix.de",
// "Parmix.en" and "Parmix.fr" are compiled into the program; nothing is read from disk. A catalog
// is parsed when it is first used, so a start in one language parses one catalog.
#include "PoCatalog.h"
#include "ResourceString.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parmix {

class Localizer {
public:
  Localizer() = default;
  Localizer(const Localizer&) = delete;
  Localizer& operator=(const Localizer&) = delete;

  // Registers (or replaces) a catalog under its resource name, e.g. "Parmix.de".
  void AddCatalog(std::string name, std::string_view poText);
  // Registers the three built-in catalogs.
  void AddBuiltinCatalogs();
  const PoCatalog* FindCatalog(std::string_view name) const;

  // Takes the catalog "Parmix." + code. Without such a catalog nothing changes (the texts of the
  // language shown before stay) and the result is false.
  bool SetLanguage(std::string_view code);
  // The code of the catalog in use; empty while none is, and then every text is its built-in one.
  const std::string& Language() const { return language_; }

  // The text shown for a resourcestring in the current language. It is always resolved from the
  // built-in text, so switching languages back and forth gives the same texts each time.
  std::string Translate(const ResourceString& rs) const;

private:
  struct Entry {
    std::string Text;
    mutable std::unique_ptr<PoCatalog> Parsed; // on first use
  };
  std::map<std::string, Entry, std::less<>> catalogs_;
  std::string language_;
  const PoCatalog* current_ = nullptr;
};

// The program's localizer, with the built-in catalogs registered on first use.
Localizer& AppLocalizer();

// AppLocalizer().Translate(rs).
std::string Tr(const ResourceString& rs);

// The built-in catalogs as (resource name, PO text); generated from resources/po at build time.
const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedPoCatalogs();

} // namespace parmix
