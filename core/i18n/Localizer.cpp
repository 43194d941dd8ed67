#include "Localizer.h"

namespace parmix {

void Localizer::AddCatalog(std::string name, std::string_view poText)
{
  // A replaced catalog keeps its place in the map, so a current one stays current.
  catalogs_[std::move(name)] = PoCatalog::Parse(poText);
}

void Localizer::AddBuiltinCatalogs()
{
  for (const auto& [name, text] : EmbeddedPoCatalogs())
    AddCatalog(std::string(name), text);
}

const PoCatalog* Localizer::FindCatalog(std::string_view name) const
{
  auto it = catalogs_.find(name);
  return it == catalogs_.end() ? nullptr : &it->second;
}

bool Localizer::SetLanguage(std::string_view code)
{
  const PoCatalog* catalog = FindCatalog("Parmix." + std::string(code));
  if (!catalog)
    return false;
  current_ = catalog;
  language_ = code;
  return true;
}

std::string Localizer::Translate(const ResourceString& rs) const
{
  return std::string(current_ ? current_->Resolve(rs) : rs.Builtin);
}

Localizer& AppLocalizer()
{
  static Localizer localizer;
  static const bool registered = [] {
    localizer.AddBuiltinCatalogs();
    return true;
  }();
  static_cast<void>(registered);
  return localizer;
}

std::string Tr(const ResourceString& rs) { return AppLocalizer().Translate(rs); }

} // namespace parmix
