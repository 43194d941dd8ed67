/*
 * Parses PO text line by line into entries and indexes them for lookup. Parse builds one entry at
 * a time and tracks whether a msgid and a msgstr were seen. A blank line, a comment or keyword
 * after a msgstr, or the end of the text calls finish. finish either keeps the entry as the header
 * or files it through Add. Quoted continuation lines append to the field the last keyword
 * selected. Add indexes each entry by its lowercased references and msgctxt and by its msgid.
 */
#include "PoCatalog.h"

#include <optional>

namespace parmix {
namespace {

// Lowers only A-Z, with no locale, and UTF-8 bytes above 0x7F pass unchanged.
std::string LowerAscii(std::string_view text)
{
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text)
{
  while (!text.empty() && IsBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back()))
    text.remove_suffix(1);
  return text;
}

// Returns -1 for a non-digit or a digit not below base, e.g. '8' in base 8.
int DigitValue(char c, int base)
{
  int v = -1;
  if (c >= '0' && c <= '9')
    v = c - '0';
  else if (c >= 'a' && c <= 'f')
    v = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    v = c - 'A' + 10;
  return v < base ? v : -1;
}

// Reads one C string literal that must make up the whole of `text` (blanks around it allowed).
std::optional<std::string> ParseQuoted(std::string_view text, std::string& error)
{
  text = TrimBlanks(text);
  // A lone quote fails too, since a closed literal needs at least two characters.
  if (text.size() < 2 || text.front() != '"') {
    error = "expected a quoted string";
    return std::nullopt;
  }
  std::string out;
  std::size_t i = 1;
  while (i < text.size() && text[i] != '"') {
    char c = text[i++];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character leaves the loop, and the check below then reports the
    // string as not closed.
    if (i >= text.size()) {
      break;
    }
    c = text[i++];
    switch (c) {
    case 'n': out += '\n'; break;
    case 't': out += '\t'; break;
    case 'r': out += '\r'; break;
    case 'a': out += '\a'; break;
    case 'b': out += '\b'; break;
    case 'f': out += '\f'; break;
    case 'v': out += '\v'; break;
    case '\\':
    case '"':
    case '\'':
    case '?': out += c; break;
    // \x takes at most two hex digits, so \x41z gives 'A' then 'z'. A bare \x records an error but
    // keeps 'x'.
    case 'x': {
      int value = 0;
      int digits = 0;
      while (digits < 2 && i < text.size() && DigitValue(text[i], 16) >= 0) {
        value = value * 16 + DigitValue(text[i++], 16);
        ++digits;
      }
      if (digits == 0) {
        error = "\\x without hex digits";
        out += 'x';
      } else {
        out += static_cast<char>(value);
      }
      break;
    }
    default:
      // Takes one to three octal digits and masks the value to a byte, so \777 (511) gives 0xFF.
      if (DigitValue(c, 8) >= 0) {
        int value = DigitValue(c, 8);
        for (int digits = 1; digits < 3 && i < text.size() && DigitValue(text[i], 8) >= 0; ++digits)
          value = value * 8 + DigitValue(text[i++], 8);
        out += static_cast<char>(value & 0xFF);
      } else {
        error = std::string("unknown escape \\") + c;
        out += c;
      }
    }
  }
  // i stops at a closing quote if there is one, so reaching the end means there was none.
  if (i >= text.size()) {
    error = "string not closed";
    return std::nullopt;
  }
  if (i + 1 != text.size()) {
    error = "text after the closing quote";
    return std::nullopt;
  }
  return out;
}

// Runs of blanks and tabs separate words, so "#:  a.b   c.d" gives two words.
std::vector<std::string> SplitWords(std::string_view text)
{
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i]))
      ++i;
    std::size_t start = i;
    while (i < text.size() && !IsBlank(text[i]))
      ++i;
    if (i > start)
      words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

} // namespace

std::string PoEntry::Identifier() const
{
  return LowerAscii(References.empty() ? std::string_view(Context) : std::string_view(References.front()));
}

PoCatalog PoCatalog::Parse(std::string_view text)
{
  PoCatalog catalog;
  // Drops a UTF-8 byte order mark so that the first line's keyword is recognised.
  if (text.substr(0, 3) == "\xEF\xBB\xBF")
    text.remove_prefix(3);

  PoEntry entry;
  bool started = false;   // comments or keywords of the current entry were read
  bool hasId = false;
  bool hasStr = false;
  bool obsolete = false;
  bool headerSeen = false;
  std::string ignored;    // msgid_plural and msgstr[n > 0]
  std::string* field = nullptr;
  int lineNo = 0;

  auto fail = [&](const std::string& message) {
    catalog.errors_.push_back("line " + std::to_string(lineNo) + ": " + message);
  };
  // An entry with comments but no msgid and no msgctxt, such as a lone translator comment, is
  // dropped with no error.
  auto finish = [&] {
    if (started && !obsolete) {
      if (!hasId) {
        if (!entry.Context.empty())
          fail("entry without msgid");
      } else {
        if (!hasStr)
          fail("msgid without msgstr");
        // msgid "" without msgctxt is the header; only the first one is kept, and a second is
        // reported and dropped.
        if (entry.Id.empty() && entry.Context.empty()) {
          if (headerSeen)
            fail("second header entry");
          else
            catalog.header_ = entry.Str;
          headerSeen = true;
        } else {
          catalog.Add(std::move(entry));
        }
      }
    }
    entry = PoEntry();
    started = hasId = hasStr = obsolete = false;
    field = nullptr;
  };

  std::size_t pos = 0;
  // The <= reads a last line that has no newline. A text ending in a newline gives one more empty
  // line, which only calls finish.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    line = TrimBlanks(line);

    if (line.empty()) {
      finish();
      continue;
    }
    if (line.front() == '#') {
      // A comment after a msgstr starts the next entry, even without a blank line between them.
      if (hasStr)
        finish();
      started = true;
      field = nullptr;
      if (line.substr(0, 2) == "#~") {
        obsolete = true;
      } else if (line.substr(0, 2) == "#:") {
        for (std::string& word : SplitWords(line.substr(2)))
          entry.References.push_back(std::move(word));
      } else if (line.substr(0, 2) == "#,") {
        std::string_view flags = line.substr(2);
        while (!flags.empty()) {
          std::size_t comma = flags.find(',');
          std::string_view flag = TrimBlanks(flags.substr(0, comma));
          if (flag == "fuzzy")
            entry.Fuzzy = true;
          else if (flag == "badformat")
            entry.BadFormat = true;
          flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
        }
      }
      continue;
    }
    // Lines of an obsolete entry are skipped until a blank line or the end of the text resets the
    // flag.
    if (obsolete)
      continue;

    std::string error;
    if (line.front() == '"') {
      std::optional<std::string> part = ParseQuoted(line, error);
      // After an unknown keyword, field is null, so its continuation strings are reported as
      // errors.
      if (!field)
        fail("string without a keyword before it");
      else if (part)
        *field += *part;
      if (!error.empty())
        fail(error);
      continue;
    }

    std::size_t keywordEnd = 0;
    while (keywordEnd < line.size() && !IsBlank(line[keywordEnd]) && line[keywordEnd] != '"')
      ++keywordEnd;
    const std::string_view keyword = line.substr(0, keywordEnd);
    std::optional<std::string> value = ParseQuoted(line.substr(keywordEnd), error);
    if (!error.empty())
      fail(error);

    if (keyword == "msgctxt" || keyword == "msgid") {
      if (hasStr)
        finish();
      started = true;
      if (keyword == "msgctxt") {
        if (hasId)
          fail("msgctxt after msgid");
        field = &entry.Context;
      } else {
        if (hasId)
          fail("second msgid in one entry");
        hasId = true;
        entry.Line = lineNo;
        field = &entry.Id;
      }
    } else if (keyword == "msgid_plural") {
      field = &ignored;
    } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
      if (!hasId)
        fail("msgstr without msgid");
      hasStr = true;
      field = &entry.Str;
    } else if (keyword.substr(0, 7) == "msgstr[") {
      hasStr = true;
      field = &ignored;
    } else {
      fail("unknown keyword \"" + std::string(keyword) + "\"");
      field = nullptr;
      continue;
    }
    field->clear();
    if (value)
      *field = std::move(*value);
  }
  finish();
  return catalog;
}

void PoCatalog::Add(PoEntry entry)
{
  // The index is taken before the push, so it names the entry's slot. emplace keeps the first
  // index for each key, so lookups find the first of several entries.
  const std::size_t index = entries_.size();
  for (const std::string& reference : entry.References)
    byIdentifier_.emplace(LowerAscii(reference), index);
  if (!entry.Context.empty())
    byIdentifier_.emplace(LowerAscii(entry.Context), index);
  byMsgid_.emplace(entry.Id, index);
  entries_.push_back(std::move(entry));
}

std::string PoCatalog::HeaderField(std::string_view name) const
{
  std::string_view rest = header_;
  const std::string wanted = LowerAscii(name);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::size_t colon = line.find(':');
    // The name before a line's first colon is compared in lower case, so "content-type" finds
    // "Content-Type: text/plain".
    if (colon != std::string_view::npos && LowerAscii(TrimBlanks(line.substr(0, colon))) == wanted)
      return std::string(TrimBlanks(line.substr(colon + 1)));
  }
  return {};
}

const PoEntry* PoCatalog::FindByIdentifier(std::string_view identifier) const
{
  auto it = byIdentifier_.find(LowerAscii(identifier));
  return it == byIdentifier_.end() ? nullptr : &entries_[it->second];
}

const PoEntry* PoCatalog::FindByMsgid(std::string_view msgid) const
{
  auto it = byMsgid_.find(msgid);
  return it == byMsgid_.end() ? nullptr : &entries_[it->second];
}

std::string_view PoCatalog::Resolve(const ResourceString& rs) const
{
  const PoEntry* entry = FindByIdentifier(rs.Id);
  if (!entry)
    entry = FindByMsgid(rs.Builtin);
  // An entry found by identifier but fuzzy or empty gives the built-in text, with no second try by
  // msgid.
  if (!entry || entry->Str.empty() || entry->Fuzzy || entry->BadFormat)
    return rs.Builtin;
  return entry->Str;
}

} // namespace parmix
