/*
 * Keeps each catalog as raw PO text by name, parses it on first lookup and caches the result.
 * SetLanguage points current_ at a cached catalog, and Translate resolves through it or falls back
 * to the built-in text.
 */
#include "Localizer.h"

namespace parmix {

void Localizer::AddCatalog(std::string name, std::string_view poText)
{
  Entry& entry = catalogs_[std::move(name)];
  entry.Text = std::string(poText);
  // A replaced catalog that was in use is parsed again in place, so a current one stays current.
  if (entry.Parsed)
    *entry.Parsed = PoCatalog::Parse(entry.Text);
}

void Localizer::AddBuiltinCatalogs()
{
  for (const auto& [name, text] : EmbeddedPoCatalogs())
    AddCatalog(std::string(name), text);
}

const PoCatalog* Localizer::FindCatalog(std::string_view name) const
{
  auto it = catalogs_.find(name);
  if (it == catalogs_.end())
    return nullptr;
  const Entry& entry = it->second;
  // Parsed is mutable so that this const lookup can cache. The unique_ptr keeps the catalog's
  // address fixed when AddCatalog parses it again.
  if (!entry.Parsed)
    entry.Parsed = std::make_unique<PoCatalog>(PoCatalog::Parse(entry.Text));
  return entry.Parsed.get();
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
  // The lambda runs once, on the first call, so the built-in catalogs are registered before any
  // lookup; a function-local static is initialised only once, even across threads.
  static const bool registered = [] {
    localizer.AddBuiltinCatalogs();
    return true;
  }();
  static_cast<void>(registered);
  return localizer;
}

std::string Tr(const ResourceString& rs) { return AppLocalizer().Translate(rs); }

} // namespace parmix
