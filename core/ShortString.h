#pragma once
// A length-prefixed string of at most 15 characters, held byte for byte as the device record and the
// data-set file keep it: one length byte, then 15 character bytes. Bytes after the used length are
// kept as found, because files store them unchanged.
#include "StoredText.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace parmix {

struct ShortString15 {
  std::uint8_t Length = 0;
  std::array<char, 15> Chars{};

  // The used characters; a length byte above 15 (possible in a foreign file) is capped.
  std::string text() const { return std::string(Chars.data(), Length > 15 ? 15 : Length); }
  // Takes at most 15 bytes, never ending inside a UTF-8 character; the rest of the buffer is zeroed.
  void assign(std::string_view s)
  {
    s = Utf8PrefixWithin(s, 15);
    Chars.fill('\0');
    Length = static_cast<std::uint8_t>(s.size());
    s.copy(Chars.data(), Length);
  }
  bool operator==(const ShortString15&) const = default;
};

} // namespace parmix
