/*
 * Checks PoCatalog::Parse, which reads gettext PO text into a header, a list of PoEntry and a list
 * of error messages, together with the lookups on its result. The cases cover C escapes, strings
 * continued over several quoted lines, reference and flag comments, entries without blank lines
 * between them, obsolete "#~" entries, CRLF line ends with a byte order mark, and plural entries.
 * A broken line adds an error beginning "line N: " while the entries after it are still read.
 */
#include "i18n/PoCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

// The header is the entry with an empty msgid, and its msgstr lines carry "Name: value\n" fields;
// tests append their own entries after it.
const char* const kHeader = "msgid \"\"\n"
                            "msgstr \"\"\n"
                            "\"Project-Id-Version: Test\\n\"\n"
                            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                            "\"Language: fr\\n\"\n"
                            "\n";

} // namespace

TEST(PoCatalogParse, HeaderIsKeptApartFromTheEntries)
{
  const PoCatalog catalog = PoCatalog::Parse(std::string(kHeader) + "msgid \"a\"\nmsgstr \"b\"\n");
  EXPECT_TRUE(catalog.Errors().empty());
  ASSERT_EQ(catalog.Entries().size(), 1U);
  // HeaderField matches the field name without regard to case and returns the value without its
  // trailing "\n". It gives an empty string for a field that is absent.
  EXPECT_EQ(catalog.HeaderField("Language"), "fr");
  EXPECT_EQ(catalog.HeaderField("content-type"), "text/plain; charset=UTF-8");
  EXPECT_EQ(catalog.HeaderField("Missing"), "");
  // The header must never serve as the translation of an empty text.
  EXPECT_EQ(catalog.FindByMsgid(""), nullptr);
}

TEST(PoCatalogParse, DecodesCEscapes)
{
  struct Case {
    const char* literal; // as written between the quotes in the file
    std::string expected;
  };
  // Each literal goes into a msgstr exactly as written in the file and must decode to the given
  // bytes. Octal escapes take at most three digits, so "\0010" is the byte 1 followed by the
  // character 0. Octal and hex escapes each yield one byte, and raw non-ASCII bytes pass through
  // unchanged.
  const std::vector<Case> cases{
      {R"(line\nnext)", "line\nnext"},
      {R"(tab\tcr\r)", "tab\tcr\r"},
      {R"(say \"hi\")", "say \"hi\""},
      {R"(back\\slash)", "back\\slash"},
      {R"(\a\b\f\v)", "\a\b\f\v"},
      {R"(\'\?)", "'?"},
      {R"(\101\102C)", "ABC"},
      {R"(\303\244)", "\xC3\xA4"},
      {R"(\x41\x4a)", "AJ"},
      {R"(\0010)", std::string("\001") + "0"},
      {"raw \xC3\xA0\xC2\xA0 bytes", "raw \xC3\xA0\xC2\xA0 bytes"},
      {"", ""},
  };
  for (const Case& c : cases) {
    const PoCatalog catalog =
        PoCatalog::Parse(std::string("msgid \"x\"\nmsgstr \"") + c.literal + "\"\n");
    ASSERT_EQ(catalog.Entries().size(), 1U) << c.literal;
    EXPECT_EQ(catalog.Entries()[0].Str, c.expected) << c.literal;
    EXPECT_TRUE(catalog.Errors().empty()) << c.literal;
  }
}

TEST(PoCatalogParse, JoinsMultiLineStrings)
{
  // Quoted lines that follow a keyword are appended to its string, even when indented, and an
  // empty first string only starts it. The joined msgid is not empty, and the entry is listed in
  // Entries() rather than taken as the header.
  const PoCatalog catalog = PoCatalog::Parse("msgctxt \"\"\n"
                                             "\"unit.\"\n"
                                             "\"rslong\"\n"
                                             "msgid \"\"\n"
                                             "\"erste Zeile\\n\"\n"
                                             "   \"zweite Zeile\"\n"
                                             "msgstr \"first line\\n\"\n"
                                             "\"second line\"\n");
  ASSERT_EQ(catalog.Entries().size(), 1U);
  const PoEntry& e = catalog.Entries()[0];
  EXPECT_EQ(e.Context, "unit.rslong");
  EXPECT_EQ(e.Id, "erste Zeile\nzweite Zeile");
  EXPECT_EQ(e.Str, "first line\nsecond line");
  EXPECT_TRUE(catalog.Errors().empty());
}

TEST(PoCatalogParse, ReadsReferencesFlagsAndSkipsOtherComments)
{
  // Only "#:" references and "#," flags are kept, while "# ", "#." and "#|" comments are skipped;
  // the c-format flag leaves BadFormat false.
  const PoCatalog catalog = PoCatalog::Parse("# translator comment\n"
                                             "#. extracted comment\n"
                                             "#: Unit.RsOne unit.rsalias\n"
                                             "#, fuzzy, c-format\n"
                                             "#| msgid \"old\"\n"
                                             "msgid \"Eins\"\n"
                                             "msgstr \"One\"\n"
                                             "\n"
                                             "#: unit.rstwo\n"
                                             "#, badformat\n"
                                             "msgid \"Zwei\"\n"
                                             "msgstr \"Two\"\n");
  ASSERT_EQ(catalog.Entries().size(), 2U);
  const PoEntry& one = catalog.Entries()[0];
  // References keep their case and order, and Identifier() gives the first one in lower case.
  // FindByIdentifier also matches a later reference.
  EXPECT_EQ(one.References, (std::vector<std::string>{"Unit.RsOne", "unit.rsalias"}));
  EXPECT_EQ(one.Identifier(), "unit.rsone");
  EXPECT_TRUE(one.Fuzzy);
  EXPECT_FALSE(one.BadFormat);
  // Line is the 1-based line of the msgid keyword, not of the first comment above it.
  EXPECT_EQ(one.Line, 6);
  const PoEntry& two = catalog.Entries()[1];
  EXPECT_FALSE(two.Fuzzy);
  EXPECT_TRUE(two.BadFormat);
  EXPECT_EQ(catalog.FindByIdentifier("unit.rsalias"), &one);
  EXPECT_TRUE(catalog.Errors().empty());
}

TEST(PoCatalogParse, SplitsEntriesWithoutBlankLinesAndDropsObsoleteOnes)
{
  // A comment or keyword after a complete msgstr starts the next entry, so no blank line is
  // needed, and an entry without a reference takes its msgctxt as Identifier(). The "#~" lines are
  // dropped whole, and the "#, fuzzy" just before them must not carry over to the entry "d".
  const PoCatalog catalog = PoCatalog::Parse("msgid \"a\"\n"
                                             "msgstr \"A\"\n"
                                             "#: unit.rsb\n"
                                             "msgid \"b\"\n"
                                             "msgstr \"B\"\n"
                                             "msgctxt \"unit.rsc\"\n"
                                             "msgid \"c\"\n"
                                             "msgstr \"C\"\n"
                                             "\n"
                                             "#, fuzzy\n"
                                             "#~ msgid \"old\"\n"
                                             "#~ msgstr \"Old\"\n"
                                             "\n"
                                             "msgid \"d\"\n"
                                             "msgstr \"D\"\n");
  ASSERT_EQ(catalog.Entries().size(), 4U);
  EXPECT_EQ(catalog.Entries()[1].References, (std::vector<std::string>{"unit.rsb"}));
  EXPECT_EQ(catalog.Entries()[2].Identifier(), "unit.rsc");
  EXPECT_EQ(catalog.FindByMsgid("old"), nullptr);
  EXPECT_FALSE(catalog.Entries()[3].Fuzzy);
  EXPECT_TRUE(catalog.Errors().empty());
}

TEST(PoCatalogParse, AcceptsCrLfAndByteOrderMark)
{
  // The byte order mark before the first keyword and every "\r" are skipped. The header's
  // single-line msgstr still yields the Language field, and msgstr "" continued by "x" joins to
  // "x".
  const PoCatalog catalog =
      PoCatalog::Parse("\xEF\xBB\xBFmsgid \"\"\r\nmsgstr \"Language: de\\n\"\r\n\r\n#: u.rsa\r\nmsgid \"a\"\r\n"
                       "msgstr \"\"\r\n\"x\"\r\n");
  EXPECT_TRUE(catalog.Errors().empty());
  EXPECT_EQ(catalog.HeaderField("Language"), "de");
  ASSERT_EQ(catalog.Entries().size(), 1U);
  EXPECT_EQ(catalog.Entries()[0].Str, "x");
  EXPECT_EQ(catalog.Entries()[0].Identifier(), "u.rsa");
}

TEST(PoCatalogParse, TakesTheFirstFormOfAPluralEntry)
{
  // Only msgstr[0] is kept as Str, and msgid_plural does not replace Id.
  const PoCatalog catalog = PoCatalog::Parse("msgid \"Datei\"\nmsgid_plural \"Dateien\"\n"
                                             "msgstr[0] \"file\"\nmsgstr[1] \"files\"\n");
  ASSERT_EQ(catalog.Entries().size(), 1U);
  EXPECT_EQ(catalog.Entries()[0].Id, "Datei");
  EXPECT_EQ(catalog.Entries()[0].Str, "file");
}

TEST(PoCatalogParse, ReportsBrokenLinesAndKeepsTheRest)
{
  struct Case {
    const char* text;
    const char* errorLine;
  };
  // Each text breaks one line and ends with a good entry "b", which must still be found with its
  // msgstr. A quoted line before any keyword and the unknown keyword "msgtext" are reported too,
  // and a msgid cut off by a blank line is reported at the blank line.
  const std::vector<Case> cases{
      {"msgid \"a\"\nmsgstr \"A\nmsgid \"b\"\nmsgstr \"B\"\n", "line 2: "},      // string not closed
      {"msgid \"a\"\nmsgstr \"A\" x\nmsgid \"b\"\nmsgstr \"B\"\n", "line 2: "},   // text after the string
      {"\"loose\"\nmsgid \"a\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"B\"\n", "line 1: "},
      {"msgid \"a\"\nmsgtext \"A\"\nmsgstr \"A\"\nmsgid \"b\"\nmsgstr \"B\"\n", "line 2: "},
      {"msgid \"a\"\nmsgstr \"\\q\"\nmsgid \"b\"\nmsgstr \"B\"\n", "line 2: "},    // unknown escape
      {"msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"B\"\n", "line 2: "},                 // msgid without msgstr
  };
  for (const Case& c : cases) {
    const PoCatalog catalog = PoCatalog::Parse(c.text);
    ASSERT_FALSE(catalog.Errors().empty()) << c.text;
    // rfind from position 0 can match only at the start, so this checks that the first message
    // begins with the expected "line N: " prefix.
    EXPECT_EQ(catalog.Errors()[0].rfind(c.errorLine, 0), 0U) << catalog.Errors()[0];
    const PoEntry* b = catalog.FindByMsgid("b");
    ASSERT_NE(b, nullptr) << c.text;
    EXPECT_EQ(b->Str, "B") << c.text;
  }
}
