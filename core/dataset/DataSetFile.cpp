#include "DataSetFile.h"

#include "Crc16.h"
#include "dataset/FileAccess.h"

#include <bit>

namespace parmix {
namespace {

// Appends little-endian values; floats go in as their IEEE single bit pattern.
class ImageWriter {
public:
  explicit ImageWriter(std::size_t capacity) { bytes_.reserve(capacity); }

  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v)
  {
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  void u32(std::uint32_t v)
  {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void text(const ShortString15& s)
  {
    u8(s.Length);
    for (char c : s.Chars)
      u8(static_cast<std::uint8_t>(c));
  }
  void chars(std::span<const char> s)
  {
    for (char c : s)
      u8(static_cast<std::uint8_t>(c));
  }

  std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
  std::vector<std::uint8_t> bytes_;
};

// Reads little-endian values in order; the caller has checked that the span is long enough.
class ImageReader {
public:
  explicit ImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t u8() { return bytes_[pos_++]; }
  std::uint16_t u16()
  {
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << 8));
  }
  std::uint32_t u32()
  {
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << 16);
  }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  float f32() { return std::bit_cast<float>(u32()); }
  void text(ShortString15& s)
  {
    s.Length = u8();
    for (char& c : s.Chars)
      c = static_cast<char>(u8());
  }
  void chars(std::span<char> s)
  {
    for (char& c : s)
      c = static_cast<char>(u8());
  }
  void skip(std::size_t count) { pos_ += count; }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Payload bytes a data set keeps but a reader does not take over.
constexpr std::size_t kIdentityBytes = 4; // HdrType, HdrVariant, HdrCodeLow, HdrCodeHigh
constexpr std::size_t kSpareBytes = 4;    // SpareLong2
constexpr std::size_t kFirmwareBytes = 2 + 2 + 1; // Firmware, FirmwareAux, LoadStatus

std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes)
{
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

// The two layouts ever written. Every reader sizes up both, so that the Pt and thermocouple windows
// refuse a universal file as a data set of another device rather than as corrupt. Any other length
// is refused as corrupt, however well the file is sealed.
bool IsReadableLayout(std::size_t payloadLength)
{
  return payloadLength == kUniversalPayloadLength || payloadLength == kShortPayloadLength;
}

// Bytes 0 and 1 of the payload name the kind of the data. The Pt and thermocouple transmitters
// only know the short layout; a universal file is never theirs.
bool IsDataSetOf(DeviceKind kind, std::span<const std::uint8_t> payload)
{
  const TDeviceNames& names = DeviceNames(kind);
  if (kind != DeviceKind::Universal && payload.size() != kShortPayloadLength)
    return false;
  return payload[0] == names.TypeCode && payload[1] == names.VariantCode;
}

} // namespace

bool IsSealedDataSet(std::span<const std::uint8_t> image)
{
  if (image.size() <= 3)
    return false;
  const std::size_t checked = image.size() - 2;
  return image.size() == LittleEndian16(image.subspan(1, 2)) + kDataSetFrameBytes &&
         Crc16Arc(image.first(checked)) == LittleEndian16(image.subspan(checked, 2));
}

std::size_t DataSetPayloadLength(DeviceKind kind)
{
  return kind == DeviceKind::Universal ? kUniversalPayloadLength : kShortPayloadLength;
}

std::vector<std::uint8_t> BuildDataSetImage(const TDeviceParams& p, DeviceKind kind)
{
  const std::size_t payloadLength = DataSetPayloadLength(kind);
  ImageWriter w(payloadLength + kDataSetFrameBytes);
  w.u8(kDataSetVersion);
  w.u16(static_cast<std::uint16_t>(payloadLength));

  w.u8(p.HdrType);
  w.u8(p.HdrVariant);
  w.u8(p.HdrCodeLow);
  w.u8(p.HdrCodeHigh);
  w.text(p.MessStelle);
  w.u32(p.SpareLong2);
  w.u32(p.SerialNo);
  w.text(p.DeviceText);
  w.u16(p.Firmware);
  w.u16(p.FirmwareAux);
  w.u8(p.LoadStatus);
  w.u8(p.Sensor);
  w.u8(p.Anschluss);
  w.f32(p.MbAnfang);
  w.f32(p.MbEnde);
  w.u16(p.RangeAux);
  w.f32(p.ManTemp);
  w.f32(p.Ofs2Wire);
  w.u8(p.Kennlinie);
  w.u8(p.Ausgang);
  w.u16(p.OutputAux);
  w.u8(p.Fehler);
  w.chars(p.KlText);
  w.u8(p.KlCode);
  w.u8(p.KlSignal);
  for (const TKlPunkt& point : p.KlPunkte) {
    w.i32(point.X);
    w.f32(point.Y);
  }
  if (kind == DeviceKind::Universal) {
    w.f32(p.OutAnfang);
    w.f32(p.OutEnde);
  }

  w.u16(Crc16Arc(w.bytes()));
  return std::move(w.bytes());
}

DataSetStatus ApplyDataSetImage(std::span<const std::uint8_t> image, DeviceKind kind, TDeviceParams& params)
{
  // Fewer than four bytes hold no length field and never match a size.
  if (image.size() <= 3)
    return DataSetStatus::Corrupt;
  const std::size_t payloadLength = LittleEndian16(image.subspan(1, 2));
  if (image.size() != payloadLength + kDataSetFrameBytes || !IsReadableLayout(payloadLength))
    return DataSetStatus::Corrupt;

  const std::size_t checked = image.size() - 2;
  if (Crc16Arc(image.first(checked)) != LittleEndian16(image.subspan(checked, 2)))
    return DataSetStatus::Corrupt;

  if (image[0] != kDataSetVersion)
    return DataSetStatus::VersionUnsupported;

  const std::span<const std::uint8_t> payload = image.subspan(3, payloadLength);
  if (!IsDataSetOf(kind, payload)) {
    params.LoadStatus = 0;
    return DataSetStatus::WrongKind;
  }

  ImageReader r(payload);
  r.skip(kIdentityBytes);
  r.text(params.MessStelle);
  r.skip(kSpareBytes);
  // The serial number and device text name the device the configuration was read from: they come
  // with it, so that a record saved again never carries a previously read device's serial number.
  params.SerialNo = r.u32();
  r.text(params.DeviceText);
  r.skip(kFirmwareBytes);
  params.Sensor = r.u8();
  params.Anschluss = r.u8();
  params.MbAnfang = r.f32();
  params.MbEnde = r.f32();
  params.RangeAux = r.u16();
  params.ManTemp = r.f32();
  params.Ofs2Wire = r.f32();
  params.Kennlinie = r.u8();
  params.Ausgang = r.u8();
  params.OutputAux = r.u16();
  params.Fehler = r.u8();
  r.chars(params.KlText);
  params.KlCode = r.u8();
  params.KlSignal = r.u8();
  for (TKlPunkt& point : params.KlPunkte) {
    point.X = r.i32();
    point.Y = r.f32();
  }
  if (kind == DeviceKind::Universal) {
    // Older universal files end before the adjustable output range: it starts as 0 ... 10.
    const bool hasOutputRange = payloadLength == kUniversalPayloadLength;
    params.OutAnfang = hasOutputRange ? r.f32() : 0.0F;
    params.OutEnde = hasOutputRange ? r.f32() : 10.0F;
  }
  params.PcMode = 1;
  params.LoadStatus = 1;
  return DataSetStatus::Ok;
}

DataSetStatus ReadDataSet(const std::filesystem::path& path, DeviceKind kind, TDeviceParams& params, std::string* reason)
{
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFilePrefix(path, kDataSetReadLimit, reason);
  if (!bytes)
    return DataSetStatus::ReadError;
  RemoveStaleTemporariesOf(path); // a save of this file that was killed half-way left one
  return ApplyDataSetImage(*bytes, kind, params);
}

DataSetStatus WriteDataSet(const std::filesystem::path& path, const TDeviceParams& params, DeviceKind kind,
                           std::string* reason)
{
  const std::vector<std::uint8_t> image = BuildDataSetImage(params, kind);
  return ReplaceFileAtomically(path, image, reason) ? DataSetStatus::Ok : DataSetStatus::WriteError;
}

} // namespace parmix
