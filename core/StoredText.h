#pragma once
// Texts as the record and the data-set files hold them (tag, device text, characteristic name).
// The program stores UTF-8, as its strings are; bytes that are not UTF-8 (older tools wrote
// Windows-1252) are read as Windows-1252, so every stored text shows as something readable.
#include <cstddef>
#include <string>
#include <string_view>

namespace parmix {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsUtf8(std::string_view bytes);

// The number of characters of UTF-8 text (bytes that are not UTF-8 count one each).
std::size_t CharacterCount(std::string_view text);

// The longest start of the text of at most maxBytes bytes that does not end inside a UTF-8 character.
std::string_view Utf8PrefixWithin(std::string_view text, std::size_t maxBytes);

// Stored bytes as UTF-8: UTF-8 characters as they are, every other byte as its Windows-1252
// character (the five bytes Windows-1252 leaves free become the control characters U+0081 ...).
std::string TextFromStoredBytes(std::string_view bytes);

// True for the control characters a terminal acts on: U+0000-U+001F, U+007F and U+0080-U+009F.
bool IsControlCharacter(char32_t c);

// Stored bytes for a terminal: decoded as TextFromStoredBytes, control characters written as
// \xNN (below U+0080) or \u00NN, so nothing is sent raw.
std::string TerminalText(std::string_view bytes);

// Calls visit(code point) for each character of TextFromStoredBytes(bytes).
template <class Visit>
void ForEachStoredCharacter(std::string_view bytes, Visit visit);

// ---- implementation detail of ForEachStoredCharacter ----
namespace stored_text_detail {
// The length (1-4) of the well-formed UTF-8 sequence at the start of bytes, 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view bytes);
char32_t DecodeUtf8Sequence(std::string_view sequence);
char32_t Windows1252Character(unsigned char byte);
} // namespace stored_text_detail

template <class Visit>
void ForEachStoredCharacter(std::string_view bytes, Visit visit)
{
  while (!bytes.empty()) {
    const std::size_t length = stored_text_detail::Utf8SequenceLength(bytes);
    if (length == 0) {
      visit(stored_text_detail::Windows1252Character(static_cast<unsigned char>(bytes.front())));
      bytes.remove_prefix(1);
    } else {
      visit(stored_text_detail::DecodeUtf8Sequence(bytes.substr(0, length)));
      bytes.remove_prefix(length);
    }
  }
}

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

} // namespace parmix
