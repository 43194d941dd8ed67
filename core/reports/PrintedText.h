#pragma once
// Texts as a printed page shows them. A page cannot show a control character, and a stored text cut
// at its byte limit may end inside a UTF-8 character: both would come out as an empty box, nothing,
// or stray Windows-1252 letters. Each shows as the replacement character U+FFFD instead, so a reader
// sees that something is there.
#include <string>
#include <string_view>

namespace parmix {

inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// Stored bytes as text (TextFromStoredBytes), except that UTF-8 text whose last character was cut
// off ends in U+FFFD rather than in the Windows-1252 letters of the cut bytes.
std::string StoredTextCutSafe(std::string_view bytes);

// UTF-8 text with each control character (U+0000-U+001F, U+007F-U+009F) replaced by U+FFFD.
std::string WithVisibleControls(std::string_view text);

} // namespace parmix
