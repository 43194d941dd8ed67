/*
 * Reads stored text bytes one character at a time. Utf8SequenceLength decides whether a
 * well-formed UTF-8 sequence starts at a position, and ForEachStoredCharacter builds on it: it
 * yields one code point per sequence or, where none starts, one Windows-1252 character for the
 * single byte. IsUtf8, CharacterCount, Utf8PrefixWithin, TextFromStoredBytes and TerminalText all
 * step through the bytes by this rule, so they agree on where characters begin. AppendUtf8 writes
 * the resulting code points back as UTF-8.
 */
#include "StoredText.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace parmix {
namespace stored_text_detail {

std::size_t Utf8SequenceLength(std::string_view bytes)
{
  if (bytes.empty())
    return 0;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  if (b0 < 0x80)
    return 1;
  std::size_t length = 0;
  unsigned char low = 0x80; // the bounds of the second byte exclude overlong forms and surrogates
  unsigned char high = 0xBF;
  // Lead bytes 0x80-0xC1 and 0xF5-0xFF reach the final else: continuation bytes cannot start a
  // sequence, and 0xC0, 0xC1 and 0xF5 up could only begin overlong forms or values above U+10FFFF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    // For example E0 80 80 is refused because its second byte is below A0, and ED A0 80 because
    // its second byte is above 9F.
    if (b0 == 0xE0)
      low = 0xA0;
    if (b0 == 0xED)
      high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0)
      low = 0x90;
    if (b0 == 0xF4)
      high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the input counts as none, so the caller then takes its lead
  // byte alone.
  if (bytes.size() < length)
    return 0;
  const auto b1 = static_cast<unsigned char>(bytes[1]);
  if (b1 < low || b1 > high)
    return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80)
      return 0;
  return length;
}

// Expects a sequence that Utf8SequenceLength has accepted; it checks nothing itself.
char32_t DecodeUtf8Sequence(std::string_view sequence)
{
  const auto b0 = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1)
    return b0;
  // The lead byte keeps its low 7-n bits for an n-byte sequence: C3 A9 gives 0xC3 & 0x1F = 0x03,
  // then (0x03 << 6) | 0x29 = U+00E9.
  char32_t c = b0 & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i)
    c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return c;
}

char32_t Windows1252Character(unsigned char byte)
{
  // 0x80-0x9F; the bytes Windows-1252 does not assign keep their C1 code point.
  static constexpr std::array<char32_t, 32> kHighControls{
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  if (byte >= 0x80 && byte <= 0x9F)
    return kHighControls[byte - 0x80];
  return byte;
}

} // namespace stored_text_detail

using stored_text_detail::Utf8SequenceLength;

bool IsUtf8(std::string_view bytes)
{
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0)
      return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::size_t CharacterCount(std::string_view text)
{
  std::size_t count = 0;
  ForEachStoredCharacter(text, [&count](char32_t) { ++count; });
  return count;
}

std::string_view Utf8PrefixWithin(std::string_view text, std::size_t maxBytes)
{
  std::size_t end = 0;
  while (end < text.size()) {
    // A byte that starts no sequence counts as a one-byte character, as ForEachStoredCharacter
    // reads it. For "aé" and maxBytes 2, 'a' fits, but the two-byte é would end at 3, so the
    // prefix is "a".
    const std::size_t length = std::max<std::size_t>(Utf8SequenceLength(text.substr(end)), 1);
    if (end + length > maxBytes)
      break;
    end += length;
  }
  return text.substr(0, end);
}

void AppendUtf8(std::string& out, char32_t c)
{
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string TextFromStoredBytes(std::string_view bytes)
{
  std::string out;
  // Only a lower bound: a byte read as Windows-1252 can grow to two or three UTF-8 bytes.
  out.reserve(bytes.size());
  ForEachStoredCharacter(bytes, [&out](char32_t c) { AppendUtf8(out, c); });
  return out;
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string TerminalText(std::string_view bytes)
{
  std::string out;
  out.reserve(bytes.size());
  ForEachStoredCharacter(bytes, [&out](char32_t c) {
    if (IsControlCharacter(c)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, c < 0x80 ? "\\x%02X" : "\\u%04X", static_cast<unsigned>(c));
      out += escaped;
    } else {
      AppendUtf8(out, c);
    }
  });
  return out;
}

} // namespace parmix
