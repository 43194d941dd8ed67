/*
 * Reads a data-set file and turns it into a configuration for the emulator. The file is read into
 * memory and handed to ParseDataSetImage. That function checks, in this order, the minimum size,
 * the length field, the checksum, the version, the payload length and the device kind, and stops
 * with a reason at the first failure. PayloadReader then decodes the little-endian fields onto the
 * kind's default parameters. Fields the file does not store keep those defaults.
 */
#include "DataSetImage.h"

#include "Crc16.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <vector>

namespace parmix::emulator {

namespace {

// The payload follows the version byte and the two-byte length field.
constexpr std::size_t kPayloadOffset = 3;
constexpr std::size_t kShortPayload = 260;
constexpr std::size_t kLongPayload = 268;

// Little-endian fields of the payload; offsets count from the payload's first byte.
class PayloadReader {
public:
  explicit PayloadReader(std::span<const std::uint8_t> payload) : payload_(payload) {}
  std::uint8_t u8(std::size_t at) const { return payload_[at]; }
  // Low byte first: bytes 0x34, 0x12 give 0x1234.
  std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(payload_[at] | payload_[at + 1] << 8); }
  std::uint32_t u32(std::size_t at) const { return std::uint32_t{u16(at)} | std::uint32_t{u16(at + 2)} << 16; }
  float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }
  // The length byte is kept as stored, and every character slot is copied whatever that length
  // says.
  ShortString15 shortString(std::size_t at) const
  {
    ShortString15 s;
    s.Length = payload_[at];
    for (std::size_t i = 0; i < s.Chars.size(); ++i)
      s.Chars[i] = static_cast<char>(payload_[at + 1 + i]);
    return s;
  }

private:
  std::span<const std::uint8_t> payload_;
};

// Only header type 2 is accepted, and only variants 0, 2 and 8 map to a kind.
std::optional<DeviceKind> KindOfHeader(std::uint8_t type, std::uint8_t variant)
{
  if (type != 2)
    return std::nullopt;
  switch (variant) {
  case 0:
    return DeviceKind::Universal;
  case 2:
    return DeviceKind::Pt;
  case 8:
    return DeviceKind::Thermocouple;
  default:
    return std::nullopt;
  }
}

} // namespace

std::optional<DataSetImage> ParseDataSetImage(std::span<const std::uint8_t> bytes, std::string& error)
{
  // Five bytes are the least that can hold the header and the checksum, so the indexing below
  // stays in range.
  if (bytes.size() < kPayloadOffset + 2) {
    error = "data set too short";
    return std::nullopt;
  }
  // The file is three header bytes, the payload and two checksum bytes. A length field of 268
  // therefore needs exactly 273 bytes.
  const std::size_t payloadLength = static_cast<std::size_t>(bytes[1] | bytes[2] << 8);
  if (bytes.size() != payloadLength + 5) {
    error = "data set length " + std::to_string(bytes.size()) + " does not match its length field " +
            std::to_string(payloadLength);
    return std::nullopt;
  }
  // The checksum is stored low byte first in the last two bytes.
  const std::uint16_t crc = Crc16Arc(bytes.first(bytes.size() - 2));
  if (bytes[bytes.size() - 2] != (crc & 0xFF) || bytes[bytes.size() - 1] != (crc >> 8)) {
    error = "data set checksum wrong";
    return std::nullopt;
  }
  if (bytes[0] != 1) {
    error = "data set version " + std::to_string(bytes[0]) + " not supported";
    return std::nullopt;
  }
  if (payloadLength != kShortPayload && payloadLength != kLongPayload) {
    error = "data set payload length " + std::to_string(payloadLength) + " is neither 260 nor 268";
    return std::nullopt;
  }
  const PayloadReader p(bytes.subspan(kPayloadOffset, payloadLength));
  const std::optional<DeviceKind> kind = KindOfHeader(p.u8(0), p.u8(1));
  if (!kind) {
    error = "data set of device type " + std::to_string(p.u8(0)) + " variant " + std::to_string(p.u8(1)) +
            " is none of the three kinds";
    return std::nullopt;
  }

  DataSetImage image;
  image.kind = *kind;
  // Only the 268-byte payload carries the output range, at offsets 260 and 264.
  image.hasOutputRange = payloadLength == kLongPayload;
  TDeviceParams& d = image.params;
  SetDefaultParams(d, *kind);
  d.HdrType = p.u8(0);
  d.HdrVariant = p.u8(1);
  d.HdrCodeLow = p.u8(2);
  d.HdrCodeHigh = p.u8(3);
  d.MessStelle = p.shortString(4);
  d.SpareLong2 = p.u32(20);
  d.SerialNo = p.u32(24);
  d.DeviceText = p.shortString(28);
  d.Firmware = p.u16(44);
  d.FirmwareAux = p.u16(46);
  d.LoadStatus = p.u8(48);
  d.Sensor = p.u8(49);
  d.Anschluss = p.u8(50);
  d.MbAnfang = p.f32(51);
  d.MbEnde = p.f32(55);
  d.RangeAux = p.u16(59);
  d.ManTemp = p.f32(61);
  d.Ofs2Wire = p.f32(65);
  d.Kennlinie = p.u8(69);
  d.Ausgang = p.u8(70);
  d.OutputAux = p.u16(71);
  d.Fehler = p.u8(73);
  for (std::size_t i = 0; i < d.KlText.size(); ++i)
    d.KlText[i] = static_cast<char>(p.u8(74 + i));
  d.KlCode = p.u8(90);
  d.KlSignal = p.u8(91);
  // Each point takes 8 bytes from offset 92: X as a signed 32-bit integer, then Y as a float.
  for (std::size_t i = 0; i < d.KlPunkte.size(); ++i) {
    d.KlPunkte[i].X = static_cast<std::int32_t>(p.u32(92 + 8 * i));
    d.KlPunkte[i].Y = p.f32(96 + 8 * i);
  }
  if (image.hasOutputRange) {
    d.OutAnfang = p.f32(260);
    d.OutEnde = p.f32(264);
  } else {
    // A short payload gets the range 0 to 10.
    d.OutAnfang = 0.0F;
    d.OutEnde = 10.0F;
  }
  return image;
}

std::optional<DataSetImage> ReadDataSetImage(const std::string& path, std::string& error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open data set '" + path + "'";
    return std::nullopt;
  }
  // A data set is far below 1024 bytes; reading that much is enough to see a wrong length.
  std::vector<std::uint8_t> bytes;
  char c = 0;
  // Stopping at 1024 bytes still leaves a longer file with a size that fails the length check.
  while (bytes.size() < 1024 && in.get(c))
    bytes.push_back(static_cast<std::uint8_t>(c));
  return ParseDataSetImage(bytes, error);
}

} // namespace parmix::emulator
