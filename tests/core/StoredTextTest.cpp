// Stored texts: UTF-8 as the program writes it, Windows-1252 bytes of older tools, control
// characters, and cutting at a byte limit.
#include "ShortString.h"
#include "StoredText.h"

#include <gtest/gtest.h>

#include <string>

using namespace parmix;

TEST(StoredText, DecodesUtf8AndFallsBackToWindows1252PerByte)
{
  const struct { std::string bytes; std::string text; bool utf8; } cases[] = {
      {"TT 101", "TT 101", true},
      {"T\xC3\xBCr 1", "T\xC3\xBCr 1", true},                  // UTF-8 stays
      {"T\xFCr", "T\xC3\xBCr", false},                         // Windows-1252 ü
      {"\x80 5", "\xE2\x82\xAC 5", false},                     // Windows-1252 €
      {"\xC3\xBC\xFC", "\xC3\xBC\xC3\xBC", false},             // both in one text
      {"\xC0\xAF", "\xC3\x80\xC2\xAF", false},                 // overlong form is no UTF-8
      {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", false}, // surrogate is no UTF-8
      {"\xE2\x82", "\xC3\xA2\xE2\x80\x9A", false},             // cut sequence
      {"\x81", "\xC2\x81", false},                             // a byte Windows-1252 leaves free
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextFromStoredBytes(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(IsUtf8(c.bytes), c.utf8) << c.bytes;
  }
}

TEST(StoredText, ControlCharactersNeverReachTheTerminalRaw)
{
  EXPECT_EQ(TerminalText("TC 7\x01\x1B[2J"), "TC 7\\x01\\x1B[2J");
  EXPECT_EQ(TerminalText("a\x7F" "b\x81" "c"), "a\\x7Fb\\u0081c");
  EXPECT_EQ(TerminalText("T\xFCr\tA"), "T\xC3\xBCr\\x09" "A");
}

TEST(StoredText, CutsNeverEndInsideACharacter)
{
  std::string umlauts;
  for (int i = 0; i < 8; ++i)
    umlauts += "\xC3\x84";
  const struct { std::string text; std::size_t max; std::string prefix; } cases[] = {
      {umlauts, 15, umlauts.substr(0, 14)},
      {umlauts, 16, umlauts},
      {"abc\xE2\x82\xAC", 5, "abc"},
      {"\xFC\xFC\xFC", 2, "\xFC\xFC"}, // Windows-1252 bytes are one character each
      {"ab\xE2\x82", 3, "ab\xE2"},     // a broken sequence counts byte by byte
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8PrefixWithin(c.text, c.max), c.prefix) << c.text;
  EXPECT_EQ(CharacterCount(umlauts), 8U);

  ShortString15 tag;
  tag.assign(umlauts);
  EXPECT_EQ(tag.Length, 14);
  EXPECT_TRUE(IsUtf8(tag.text()));
}
