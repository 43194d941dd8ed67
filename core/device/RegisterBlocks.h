#pragma once
// Encoding and decoding of the register blocks that hold a configuration: tag, device text and
// the characteristic block. The transfer chains and the emulator's tests share them.
#include "DeviceParams.h"

#include <array>
#include <cstdint>
#include <vector>

namespace parmix {

// End marker of the characteristic table: X = 0, Y with the bit pattern 0x7CF0BDC2 (about 1e37).
inline constexpr std::array<std::uint8_t, 6> kKlEndMarker{0x00, 0x00, 0x7C, 0xF0, 0xBD, 0xC2};
float KlEndMarkerValue();

// The tag block kTag: the first 15 characters followed by blanks, 16 bytes.
std::vector<std::uint8_t> EncodeTag(const ShortString15& tag);
// The characters up to the first zero byte (at most 16), trimmed of characters below code 33 at
// both ends, cut to 15.
ShortString15 DecodeTag(const std::uint8_t* bytes, int available);
// Device text kDeviceText: the characters up to the first zero byte (at most 16), cut to 15.
ShortString15 DecodeDeviceText(const std::uint8_t* bytes, int available);

// The characteristic block kCharacteristic (158 bytes): text, code, signal, marker, 21 points, marker.
std::vector<std::uint8_t> EncodeCharacteristicBlock(const TDeviceParams& params);
// Takes text, code, signal and points; the first point equal to the marker and all after it become
// (0, marker value). `bytes` holds the 158 payload bytes.
void DecodeCharacteristicBlock(const std::uint8_t* bytes, TDeviceParams& params);

} // namespace parmix
