#include "reports/PrintedText.h"

#include "StoredText.h"

namespace parmix {
namespace {

// The length of a UTF-8 lead byte's sequence, 0 for a byte that starts none.
std::size_t SequenceLengthOfLead(unsigned char byte)
{
  if (byte >= 0xC2 && byte <= 0xDF)
    return 2;
  if (byte >= 0xE0 && byte <= 0xEF)
    return 3;
  if (byte >= 0xF0 && byte <= 0xF4)
    return 4;
  return 0;
}

// The number of bytes at the end that start a UTF-8 character without completing it, 0 for none.
std::size_t CutTailLength(std::string_view bytes)
{
  for (std::size_t tail = 1; tail <= 3 && tail <= bytes.size(); ++tail) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - tail]);
    if ((byte & 0xC0) == 0x80)
      continue; // a continuation byte: the lead lies further back
    const std::size_t length = SequenceLengthOfLead(byte);
    return length > tail ? tail : 0;
  }
  return 0;
}

} // namespace

std::string StoredTextCutSafe(std::string_view bytes)
{
  const std::size_t cut = CutTailLength(bytes);
  const std::string_view whole = bytes.substr(0, bytes.size() - cut);
  if (cut == 0 || !IsUtf8(whole))
    return TextFromStoredBytes(bytes);
  return std::string(whole) + std::string(kReplacementCharacter);
}

std::string WithVisibleControls(std::string_view text)
{
  std::string out;
  out.reserve(text.size());
  ForEachStoredCharacter(text, [&out](char32_t c) {
    if (IsControlCharacter(c))
      out += kReplacementCharacter;
    else
      AppendUtf8(out, c);
  });
  return out;
}

} // namespace parmix
