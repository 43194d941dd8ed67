/*
 * Converts a configuration's text and characteristic data between TDeviceParams and register
 * bytes. The tag and device text are read up to a zero byte through CharactersUpToZero, and only
 * the tag is trimmed. The characteristic block is written as text, code, signal, marker, points
 * and marker. Reading it back turns every point from the first marker onwards into the marker
 * value.
 */
#include "device/RegisterBlocks.h"

#include "Helpers.h"
#include "device/BigEndian.h"

#include <algorithm>
#include <bit>
#include <string>

namespace parmix {
namespace {

// Characters up to the first zero byte, at most 16 of the available bytes.
std::string CharactersUpToZero(const std::uint8_t* bytes, int available)
{
  std::string s;
  // Reading stops at the smaller of 16 and available; with 16 bytes and no zero byte, all 16
  // characters are taken.
  const int limit = std::min(available, 16);
  for (int i = 0; i < limit && bytes[i] != 0; ++i)
    s += static_cast<char>(bytes[i]);
  return s;
}

} // namespace

float KlEndMarkerValue() { return std::bit_cast<float>(std::uint32_t{0x7CF0BDC2}); }

std::vector<std::uint8_t> EncodeTag(const ShortString15& tag)
{
  // Padding and then cutting gives exactly 16 bytes: "TT1" becomes "TT1" followed by 13 blanks.
  std::string text = tag.text() + std::string(16, ' ');
  text.resize(16);
  return {text.begin(), text.end()};
}

ShortString15 DecodeTag(const std::uint8_t* bytes, int available)
{
  ShortString15 tag;
  tag.assign(TrimBlanksAndControls(CharactersUpToZero(bytes, available)));
  return tag;
}

ShortString15 DecodeDeviceText(const std::uint8_t* bytes, int available)
{
  ShortString15 text;
  text.assign(CharactersUpToZero(bytes, available));
  return text;
}

std::vector<std::uint8_t> EncodeCharacteristicBlock(const TDeviceParams& params)
{
  std::vector<std::uint8_t> out(params.KlText.begin(), params.KlText.end());
  PutU16(out, params.KlCode);
  PutU16(out, params.KlSignal);
  out.insert(out.end(), kKlEndMarker.begin(), kKlEndMarker.end());
  for (const TKlPunkt& p : params.KlPunkte) {
    // Each point takes 6 bytes. A negative X such as -5 goes out as 0xFFFB, which the decoder's
    // int16 cast turns back into -5.
    PutU16(out, static_cast<std::uint16_t>(static_cast<std::uint32_t>(p.X) & 0xFFFF)); // X goes as its low 16 bits
    PutF32(out, p.Y);
  }
  out.insert(out.end(), kKlEndMarker.begin(), kKlEndMarker.end());
  return out;
}

void DecodeCharacteristicBlock(const std::uint8_t* bytes, TDeviceParams& params)
{
  std::copy_n(bytes, 16, params.KlText.begin());
  // Code and signal come from the low bytes of their registers; bytes 16 and 18 are ignored.
  params.KlCode = bytes[17];
  params.KlSignal = bytes[19];
  bool markerSeen = false;
  for (int i = 0; i < kKlPunkteCount; ++i) {
    // The points start at byte 26, after 16 text, 2 code, 2 signal and 6 marker bytes; point 2,
    // for example, begins at byte 38.
    const std::uint8_t* p = bytes + 26 + 6 * i;
    // Once a marker is seen the flag stays set, so every later point becomes the marker whatever
    // its bytes hold.
    markerSeen = markerSeen || std::equal(kKlEndMarker.begin(), kKlEndMarker.end(), p);
    if (markerSeen)
      params.KlPunkte[i] = {0, KlEndMarkerValue()};
    else
      params.KlPunkte[i] = {static_cast<std::int16_t>(GetU16(p)), GetF32(p + 2)};
  }
}

} // namespace parmix
