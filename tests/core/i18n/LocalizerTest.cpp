/*
 * Checks how a resource string, an identifier with its built-in text, becomes the shown text. It
 * first tests PoCatalog::Resolve on a small catalog with one entry per lookup path. It then tests
 * a Localizer that holds named catalogs, switches among them with SetLanguage and reads texts with
 * Translate. The last test works on the process-wide AppLocalizer and puts its earlier language
 * back.
 */
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

// One entry for every way an entry can be found or refused.
const char* const kFixture = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Language: xx\n"

#: unit.rsbyid
msgctxt "unit.rsbyid"
msgid "Alter Text"
msgstr "by identifier"

#: other.rsnurtext
msgctxt "other.rsnurtext"
msgid "Nur Text"
msgstr "by msgid"

#: Unit.RsMixed
msgid "Gemischt"
msgstr "mixed case"

msgctxt "unit.rscontextonly"
msgid "Kontext"
msgstr "by msgctxt"

#: unit.rsfuzzy
#, fuzzy
msgid "Unscharf"
msgstr "fuzzy"

#: unit.rsbad
#, c-format, badformat
msgid "Schlecht %s"
msgstr "bad %d"

#: unit.rsempty
msgid "Leer"
msgstr ""

#: unit.rsemptytwin
msgid "Nur Text"
msgstr ""
)";

} // namespace

// Resolve first tries the entry named by the identifier, through a "#:" reference or a msgctxt.
// Next it tries an entry whose msgid equals the built-in text. When neither gives a usable msgstr
// it returns the built-in text, and fuzzy, badformat and empty entries count as not usable.
TEST(Resolution, FollowsIdentifierThenMsgidThenBuiltin)
{
  const PoCatalog catalog = PoCatalog::Parse(kFixture);
  // Parse must report no errors here, otherwise a case could fail because its entry was dropped
  // rather than because of the lookup.
  ASSERT_TRUE(catalog.Errors().empty());
  struct Case {
    ResourceString rs;
    std::string_view expected;
  };
  // unit.rscontextonly has no reference, so only its msgctxt names it; the built-in "anders" shows
  // that its msgid plays no part in that match.
  const std::vector<Case> cases{
      {{"unit.rsbyid", "Alter Text"}, "by identifier"},
      {{"UNIT.RSBYID", "Alter Text"}, "by identifier"},         // identifiers compare in lower case
      {{"unit.rsbyid", "Nur Text"}, "by identifier"},           // the identifier wins over the msgid
      {{"unit.rsmixed", "Gemischt"}, "mixed case"},
      {{"unit.rscontextonly", "anders"}, "by msgctxt"},
      {{"unit.rsunknown", "Nur Text"}, "by msgid"},              // no identifier: found by its text
      {{"unit.rsunknown", "Alter Text"}, "by identifier"},       // ... whichever entry has that msgid
      {{"unit.rsfuzzy", "Unscharf"}, "Unscharf"},
      {{"unit.rsotherfuzzy", "Unscharf"}, "Unscharf"},           // fuzzy also when found by msgid
      {{"unit.rsbad", "Schlecht %s"}, "Schlecht %s"},
      {{"unit.rsempty", "Leer"}, "Leer"},
      {{"unit.rsemptytwin", "Nur Text"}, "Nur Text"},            // found but empty: no msgid fallback
      {{"unit.rsmissing", "Fehlt"}, "Fehlt"},
      {{"unit.rsnone", ""}, ""},                                 // never the header
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalog.Resolve(c.rs), c.expected) << c.rs.Id << " / " << c.rs.Builtin;
}

TEST(Localizer, ShowsBuiltinTextsUntilALanguageIsChosen)
{
  Localizer localizer;
  // Catalogs are registered, but Language() stays empty and Translate gives the built-in text
  // until a SetLanguage call succeeds.
  localizer.AddBuiltinCatalogs();
  EXPECT_EQ(localizer.Language(), "");
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsoeffnen), "Oeffnen");
}

TEST(Localizer, SwitchingBackToGermanRestoresTheCatalogText)
{
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  // The "de" catalog text differs from the built-in text, so after the detour through "en" the
  // German text must again come from the catalog and not from the fallback.
  ASSERT_TRUE(localizer.SetLanguage("de"));
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsoeffnen), "\xC3\x96&ffnen ...");
  ASSERT_TRUE(localizer.SetLanguage("en"));
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsoeffnen), "&Open ...");
  ASSERT_TRUE(localizer.SetLanguage("de"));
  EXPECT_EQ(localizer.Language(), "de");
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsoeffnen), "\xC3\x96&ffnen ...");
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsdatensatzpasstnichtz), "Datensatz passt nicht zum Ger\xC3\xA4t!");
}

TEST(Localizer, EveryTextIsTheSameAfterARoundOfLanguages)
{
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  for (const char* code : {"de", "en", "fr"}) {
    ASSERT_TRUE(localizer.SetLanguage(code));
    std::vector<std::string> first;
    // Every resource string is translated once in the start language; after visiting all three
    // languages and returning, each must read the same. Pairing by index relies on
    // AllResourceStrings listing the strings in the same order on each call.
    for (const ResourceString& rs : AllResourceStrings())
      first.push_back(localizer.Translate(rs));
    for (const char* other : {"fr", "de", "en"})
      ASSERT_TRUE(localizer.SetLanguage(other));
    ASSERT_TRUE(localizer.SetLanguage(code));
    std::size_t i = 0;
    for (const ResourceString& rs : AllResourceStrings())
      EXPECT_EQ(localizer.Translate(rs), first[i++]) << code << " " << rs.Id;
  }
}

TEST(Localizer, UnknownLanguageKeepsTheLanguageShownBefore)
{
  Localizer localizer;
  localizer.AddBuiltinCatalogs();
  EXPECT_FALSE(localizer.SetLanguage("it"));
  EXPECT_EQ(localizer.Language(), "");
  EXPECT_EQ(localizer.Translate(rs::kv73000::rsdateifehlerhaft), "Datei fehlerhaft!");

  ASSERT_TRUE(localizer.SetLanguage("en"));
  // Catalogs are named "Parmix." plus a code, and SetLanguage accepts only the bare code as
  // registered. An unregistered code, the empty code, another letter case, the full catalog name
  // and a trailing space are all refused without leaving "en".
  for (const char* code : {"xx", "", "EN", "Parmix.de", "de "}) {
    EXPECT_FALSE(localizer.SetLanguage(code)) << code;
    EXPECT_EQ(localizer.Language(), "en") << code;
    EXPECT_EQ(localizer.Translate(rs::kv73000::rsdateifehlerhaft), "File is corrupt!") << code;
  }
}

TEST(Localizer, TakesAnAddedCatalogAndItsReplacement)
{
  Localizer localizer;
  localizer.AddCatalog("Parmix.xx", kFixture);
  const ResourceString rs{"unit.rsbyid", "Alter Text"};
  ASSERT_TRUE(localizer.SetLanguage("xx"));
  EXPECT_EQ(localizer.Translate(rs), "by identifier");
  // A second AddCatalog under the same name replaces the first, and the active language picks up
  // the new entries without another SetLanguage call.
  localizer.AddCatalog("Parmix.xx", "#: unit.rsbyid\nmsgid \"Alter Text\"\nmsgstr \"replaced\"\n");
  EXPECT_EQ(localizer.Translate(rs), "replaced");
  EXPECT_EQ(localizer.FindCatalog("Parmix.de"), nullptr);
}

TEST(Localizer, ProgramLocalizerHasTheBuiltinCatalogs)
{
  // AppLocalizer is one instance shared by every test in the process, so the language found on
  // entry is restored at the end.
  Localizer& app = AppLocalizer();
  for (const char* name : {"Parmix.de", "Parmix.en", "Parmix.fr"})
    EXPECT_NE(app.FindCatalog(name), nullptr) << name;
  const std::string before = app.Language();
  ASSERT_TRUE(app.SetLanguage("fr"));
  EXPECT_EQ(Tr(rs::popup::rsschlieen), "Fermer");
  ASSERT_TRUE(app.SetLanguage("en"));
  EXPECT_EQ(Tr(rs::popup::rsschlieen), "Close");
  // An empty earlier language means none was chosen, and SetLanguage("") is refused, so nothing is
  // restored then.
  if (!before.empty())
    app.SetLanguage(before);
}
