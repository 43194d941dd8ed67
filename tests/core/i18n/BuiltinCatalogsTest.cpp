// The three catalogs compiled into the program against the resourcestrings the program declares.
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace parmix;

namespace {

// The language codes of the three catalogs; each must also appear as its catalog's Language
// header.
const char* const kLanguages[] = {"de", "en", "fr"};

const PoCatalog& Catalog(const std::string& code)
{
  // Parsed once, on first use, and shared by all tests. Lookup is by embedded name, built as a
  // fixed prefix plus the code, and at() throws if a catalog is missing.
  static const std::map<std::string, PoCatalog> catalogs = [] {
    std::map<std::string, PoCatalog> all;
    for (const auto& [name, text] : EmbeddedPoCatalogs())
      all.emplace(std::string(name), PoCatalog::Parse(text));
    return all;
  }();
  return catalogs.at("Parmix." + code);
}

// The printf conversions of a text in order ("%s", "%d", "%.1f" ...); "%%" is no placeholder.
std::vector<std::string> Placeholders(std::string_view text)
{
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%')
      continue;
    // Flags, width, precision, ':' and '*' are skipped, and the character after them is taken as
    // the conversion, so "%.1f" yields "%.1f" and "%-5d" yields "%-5d".
    std::size_t j = i + 1;
    while (j < text.size() && std::string_view("-+ #0123456789.:*").find(text[j]) != std::string_view::npos)
      ++j;
    // Only a '%' directly after the first makes "%%", which is skipped; "%5%" would count as a
    // conversion.
    if (j < text.size() && text[j] == '%' && j == i + 1) {
      i = j;
      continue;
    }
    // A '%' at the very end gives j == size, and the substring is the lone "%".
    found.emplace_back(text.substr(i, j + 1 - i));
    i = j;
  }
  return found;
}

// Catalog texts that carry more arguments than their built-in text shows; the caller passes them
// anyway. The program name in the message for special devices is one.
const std::map<std::string, std::vector<std::string>> kExtraArguments{
    {"popup.rssondergeraetewerdenn", {"%s"}},
};

} // namespace

TEST(BuiltinCatalogs, AreThreeCleanUtf8PoFiles)
{
  // Exactly three embedded catalogs, one per entry of kLanguages.
  ASSERT_EQ(EmbeddedPoCatalogs().size(), 3U);
  for (const char* code : kLanguages) {
    const PoCatalog& catalog = Catalog(code);
    // gtest builds the message only when the check fails, so front() is reached only on a
    // non-empty error list.
    EXPECT_TRUE(catalog.Errors().empty()) << code << ": " << catalog.Errors().front();
    EXPECT_EQ(catalog.HeaderField("Content-Type"), "text/plain; charset=UTF-8") << code;
    EXPECT_EQ(catalog.HeaderField("Language"), code);
    EXPECT_FALSE(catalog.Entries().empty()) << code;
  }
}

TEST(BuiltinCatalogs, HoldNoDoublyEncodedCharacters)
{
  // A character whose two UTF-8 bytes were read as Windows-1252 and written again shows as "Ã" or
  // "à" followed by a character from U+0080 to U+00BF ("croà®tre" for "croître").
  for (const auto& catalog : EmbeddedPoCatalogs()) {
    const std::string_view name = catalog.first;
    const std::string_view text = catalog.second; // clang 14 lets no lambda capture a structured binding
    // Every four-byte window is checked; i + 3 < size keeps byte(3) inside the text.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
      const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
      const bool mangled = byte(0) == 0xC3 && (byte(1) == 0x83 || byte(1) == 0xA0) && byte(2) == 0xC2 &&
                           byte(3) >= 0x80 && byte(3) <= 0xBF;
      // The message shows up to 20 bytes before the hit and 30 from it.
      EXPECT_FALSE(mangled) << name << ": " << text.substr(i >= 20 ? i - 20 : 0, 50);
    }
  }
  // A positive check on one French text: the correct UTF-8 must be present, not merely the mangled
  // form absent.
  const std::string_view rule = Catalog("fr").Resolve(rs::kennlinie::rserrorkennlin);
  EXPECT_NE(rule.find("cro\xC3\xAEtre de fa\xC3\xA7on continue"), std::string_view::npos) << rule;
}

TEST(BuiltinCatalogs, PlaceholderHelperSeesConversionsInOrder)
{
  EXPECT_EQ(Placeholders("a%s%sb"), (std::vector<std::string>{"%s", "%s"}));
  EXPECT_EQ(Placeholders("%d von %s, 100%% %.1f"), (std::vector<std::string>{"%d", "%s", "%.1f"}));
  EXPECT_TRUE(Placeholders("kein Platzhalter").empty());
}

TEST(ResourceStrings, IdentifiersAreLowerCaseUnitDotNameAndUnique)
{
  std::set<std::string_view> seen;
  for (const ResourceString& rs : AllResourceStrings()) {
    // An identifier is unit.name with exactly one dot. The name begins with "rs", and only
    // lowercase letters, digits, dots and underscores are allowed.
    const std::size_t dot = rs.Id.find('.');
    ASSERT_NE(dot, std::string_view::npos) << rs.Id;
    EXPECT_EQ(rs.Id.find('.', dot + 1), std::string_view::npos) << rs.Id;
    EXPECT_EQ(rs.Id.substr(dot + 1, 2), "rs") << rs.Id;
    for (char c : rs.Id)
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_') << rs.Id;
    // set::insert reports false for an id seen before.
    EXPECT_TRUE(seen.insert(rs.Id).second) << "declared twice: " << rs.Id;
  }
  EXPECT_EQ(rs::kv73000::rsdateifehlerhaft.Id, "kv73000.rsdateifehlerhaft");
  EXPECT_EQ(rs::kv73000::rsdateifehlerhaft.Builtin, "Datei fehlerhaft!");
}

TEST(ResourceStrings, BuiltinTextsWriteUmlautsAsLetterPairs)
{
  // Built-in texts must hold none of the UTF-8 sequences for umlauts and sharp s. The German
  // catalog supplies those forms, as the expectations further down show.
  for (const ResourceString& rs : AllResourceStrings())
    for (const char* letter : {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x84", "\xC3\x96", "\xC3\x9C", "\xC3\x9F"})
      EXPECT_EQ(rs.Builtin.find(letter), std::string_view::npos) << rs.Id << ": " << rs.Builtin;
}

TEST(BuiltinCatalogs, HoldEveryResourceStringWithItsBuiltinTextAsMsgid)
{
  for (const char* code : kLanguages) {
    const PoCatalog& catalog = Catalog(code);
    for (const ResourceString& rs : AllResourceStrings()) {
      // Lookup is by identifier, and ASSERT ends the whole test at the first missing entry.
      const PoEntry* entry = catalog.FindByIdentifier(rs.Id);
      ASSERT_NE(entry, nullptr) << code << ": no entry for " << rs.Id;
      EXPECT_EQ(entry->Identifier(), rs.Id) << code;
      // Context and msgid tie each entry to its declaration, so a changed built-in text fails here
      // until all three catalogs follow.
      EXPECT_EQ(entry->Context, rs.Id) << code;
      EXPECT_EQ(entry->Id, rs.Builtin) << code << ": " << rs.Id;
      EXPECT_FALSE(entry->Fuzzy || entry->BadFormat) << code << ": " << rs.Id;
      // Strings on the untranslated list must resolve to their built-in text; every other string
      // needs a msgstr.
      if (IsUntranslated(rs.Id))
        EXPECT_EQ(catalog.Resolve(rs), rs.Builtin) << code << ": " << rs.Id;
      else
        EXPECT_FALSE(entry->Str.empty()) << code << ": no translation for " << rs.Id;
    }
  }
}

TEST(BuiltinCatalogs, HoldNoResourceStringTheProgramDoesNotDeclare)
{
  std::set<std::string_view> declared;
  for (const ResourceString& rs : AllResourceStrings())
    declared.insert(rs.Id);
  for (const char* code : kLanguages)
    for (const PoEntry& entry : Catalog(code).Entries()) {
      const std::string id = entry.Identifier();
      const std::size_t dot = id.find('.');
      // Window-property entries ("tcoreform.menuitem7.caption") are allowed and never applied.
      if (dot == std::string::npos || id.find('.', dot + 1) != std::string::npos || id.substr(dot + 1, 2) != "rs")
        continue;
      EXPECT_TRUE(declared.count(id)) << code << ": " << id << " is in the catalog but not declared";
    }
}

TEST(BuiltinCatalogs, TranslationsKeepThePlaceholdersOfTheirMsgid)
{
  for (const char* code : kLanguages)
    for (const PoEntry& entry : Catalog(code).Entries()) {
      if (entry.Str.empty())
        continue;
      auto extra = kExtraArguments.find(entry.Identifier());
      // Listed entries have no conversion in the msgid and exactly the listed ones in the
      // translation, here one "%s".
      if (extra != kExtraArguments.end()) {
        EXPECT_TRUE(Placeholders(entry.Id).empty()) << entry.Identifier();
        EXPECT_EQ(Placeholders(entry.Str), extra->second) << code << ": " << entry.Identifier();
        continue;
      }
      // Order counts: a translation with "%d %s" for a msgid with "%s %d" fails.
      EXPECT_EQ(Placeholders(entry.Str), Placeholders(entry.Id))
          << code << ": " << entry.Identifier() << ": \"" << entry.Id << "\" -> \"" << entry.Str << "\"";
    }
}

TEST(BuiltinCatalogs, QuestionsAndFailuresOfTheWindowsSpeakTheUsersLanguage)
{
  // Once left as built in; a technician reading English or French met them in German.
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  struct Case {
    ResourceString rs;
    const char* en;
    const char* fr;
  };
  for (const Case& c : {Case{rs::kv73000::rsmoechtensieihredaten, "Do you want to save your data?", "Voulez-vous enregistrer vos donn\xC3\xA9" "es ?"},
                        Case{rs::kv73200::rsdiedipschalt, "The DIP switches are not set to PC mode", "Les commutateurs DIP ne sont pas en mode PC"},
                        Case{rs::diag::rsfehlercom, "No communication", "Pas de communication"}}) {
    // Each string must be off the untranslated list and must give its English and French text
    // after a language switch.
    EXPECT_FALSE(IsUntranslated(c.rs.Id)) << c.rs.Id;
    ASSERT_TRUE(localizer.SetLanguage("en"));
    EXPECT_EQ(localizer.Translate(c.rs), c.en);
    ASSERT_TRUE(localizer.SetLanguage("fr"));
    EXPECT_EQ(localizer.Translate(c.rs), c.fr);
  }
}

TEST(BuiltinCatalogs, KeepTheStoredCharactersOfTheQuotedTexts)
{
  // Texts whose exact bytes matter: restored umlauts, French accents (once mis-encoded as "à" plus a
  // stray character), and unit-specific wording.
  struct Case {
    ResourceString rs;
    const char* de;
    const char* en;
    const char* fr;
  };
  // The expected German comes from the de catalog, not from the built-in text: built-ins have no
  // umlauts, yet the German here has them. One name in two units can translate differently, as
  // rsausdemgeraetladen and rskompensation show in French.
  const std::vector<Case> cases{
      {rs::kv73000::rsdatensatzpasstnichtz, "Datensatz passt nicht zum Ger\xC3\xA4t!",
       "Record does not match with the device!", "L'enregistrement ne correspond pas \xC3\xA0 l'appareil!"},
      {rs::kv73800::rsdatensatzversionwird, "Datensatz-Version wird nicht unterst\xC3\xBCtzt!",
       "Record version is not supported!", "La version de l'enregistrement n'est pas prise en charge!"},
      {rs::kv73200::rseinstellungenindasge, "Programmierung in das Ger\xC3\xA4t \xC3\xBC" "bertragen ...",
       "Send program settings to device ...", "Envoyer les param\xC3\xA8tres \xC3\xA0 l'appareil ..."},
      {rs::kv73000::rsueberparmix, "\xC3\x9C&ber", "A&bout", "\xC3\x80 &propos de"},
      {rs::kv73000::rsbis, "bis", "to", "\xC3\xA0"},
      {rs::kv73000::rsausdemgeraetladen, "&Aus dem Ger\xC3\xA4t laden", "&Load from device",
       "&Charger \xC3\xA0 partir de l'appareil"},
      {rs::kv73200::rsausdemgeraetladen, "&Aus dem Ger\xC3\xA4t laden", "&Load from device", "&Charger depuis l'appareil"},
      {rs::kv73000::rskompensation, "Kompensation", "Compensation", "Compensation de soudure froide:"},
      {rs::kv73800::rskompensation, "Kompensation", "Compensation", "Compensation"},
      {rs::kv73000::rsminspanne50c, "min. Spanne", "min. Span", "Intervalle min."},
      {rs::kv73000::rsdatumsignatur, "Datum              Unterschrift", "Date                Signature",
       "Date                signature"},
      {rs::popup::rsunbekanntesgeraetbit, "unbekanntes Geraet!%s%sBitte pruefen Sie auf Programm-Updates.",
       "Unknown device!%s%sPlease check for program updates.",
       "Appareil inconnu!%s%sVeuillez v\xC3\xA9rifier les mises \xC3\xA0 jour du programme."},
      {rs::popup::rssondergeraetewerdenn,
       "Kundenspezifische Sonderger\xC3\xA4te werden leider von %s nicht unterst\xC3\xBCtzt",
       "Custom made devices are unfortunately not supported by %s.",
       "Les appareils sp\xC3\xA9" "ciaux personnalis\xC3\xA9s ne sont malheureusement pas pris en charge par %s."},
      {rs::main::rsfehlerbeimlesenderda, "Fehler beim Lesen der Datei!", "Error reading file!",
       "Erreur lors de la lecture du fichier!"},
  };
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  for (const Case& c : cases) {
    // Each case is checked in German, English and French with the one localizer, switching
    // language before each lookup.
    const std::pair<const char*, const char*> expected[] = {{"de", c.de}, {"en", c.en}, {"fr", c.fr}};
    for (const auto& [code, text] : expected) {
      ASSERT_TRUE(localizer.SetLanguage(code));
      EXPECT_EQ(localizer.Translate(c.rs), text) << code << ": " << c.rs.Id;
    }
  }
}
