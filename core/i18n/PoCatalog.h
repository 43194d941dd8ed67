#pragma once
// A translation catalog in GNU gettext PO format, as built into the program: entries keyed by the
// identifier in their "#: " reference (or msgctxt), msgid the built-in text, msgstr its translation.
#include "ResourceString.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

struct PoEntry {
  std::vector<std::string> References; // the words of the "#: " lines
  std::string Context;                 // msgctxt
  std::string Id;                      // msgid
  std::string Str;                     // msgstr (msgstr[0] of a plural entry)
  bool Fuzzy = false;                  // "#, fuzzy"
  bool BadFormat = false;              // "#, badformat"
  int Line = 0;                        // line of the msgid, counted from 1

  // The identifier the entry is found by: its first reference, else its msgctxt; lower case.
  std::string Identifier() const;
};

class PoCatalog {
public:
  PoCatalog() = default;
  // Parses a whole PO file (UTF-8, LF or CRLF line ends, an optional byte order mark). Lines it
  // cannot read are skipped and listed in Errors(); obsolete "#~" entries are dropped.
  static PoCatalog Parse(std::string_view text);

  const std::vector<PoEntry>& Entries() const { return entries_; }
  const std::vector<std::string>& Errors() const { return errors_; }

  // msgstr of the header entry (msgid "" without msgctxt), and one of its "Name: value" fields.
  const std::string& HeaderText() const { return header_; }
  std::string HeaderField(std::string_view name) const;

  // The entry for an identifier (compared in lower case), or the entry whose msgid is the text;
  // the first one when several qualify; nullptr when none does.
  const PoEntry* FindByIdentifier(std::string_view identifier) const;
  const PoEntry* FindByMsgid(std::string_view msgid) const;

  // The text shown for a resourcestring: the translation of the entry found by its identifier,
  // else of the entry found by its built-in text; the built-in text when there is no such entry,
  // its msgstr is empty or it is flagged fuzzy or badformat.
  std::string_view Resolve(const ResourceString& rs) const;

private:
  void Add(PoEntry entry);

  std::vector<PoEntry> entries_;
  std::vector<std::string> errors_;
  std::string header_;
  std::map<std::string, std::size_t, std::less<>> byIdentifier_;
  std::map<std::string, std::size_t, std::less<>> byMsgid_;
};

} // namespace parmix
