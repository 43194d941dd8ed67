/*
 * Build first writes a fixed leading byte and the payload length. It then writes every device
 * field in layout order, little-endian, with floats as their bit pattern and each short string as
 * a length byte followed by its whole character array. The two output-range floats are added only
 * when payloadLength is 268. Last comes the Crc16Arc checksum over all the bytes before it, low
 * byte first.
 */
#pragma once
// Builds data-set file images field by field from the published layout, so that the emulator's
// reader is checked against bytes it did not write itself.
#include "Crc16.h"
#include "DeviceParams.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace parmix::emulator::test {

class DataSetBytes {
public:
  // payloadLength 268 (universal with output range) or 260.
  static std::vector<std::uint8_t> build(const TDeviceParams& d, std::uint16_t payloadLength)
  {
    DataSetBytes b;
    b.u8(1);
    b.u16(payloadLength);
    b.u8(d.HdrType);
    b.u8(d.HdrVariant);
    b.u8(d.HdrCodeLow);
    b.u8(d.HdrCodeHigh);
    b.shortString(d.MessStelle);
    b.u32(d.SpareLong2);
    b.u32(d.SerialNo);
    b.shortString(d.DeviceText);
    b.u16(d.Firmware);
    b.u16(d.FirmwareAux);
    b.u8(d.LoadStatus);
    b.u8(d.Sensor);
    b.u8(d.Anschluss);
    b.f32(d.MbAnfang);
    b.f32(d.MbEnde);
    b.u16(d.RangeAux);
    b.f32(d.ManTemp);
    b.f32(d.Ofs2Wire);
    b.u8(d.Kennlinie);
    b.u8(d.Ausgang);
    b.u16(d.OutputAux);
    b.u8(d.Fehler);
    for (char c : d.KlText)
      b.u8(static_cast<std::uint8_t>(c));
    b.u8(d.KlCode);
    b.u8(d.KlSignal);
    for (const TKlPunkt& p : d.KlPunkte) {
      b.u32(static_cast<std::uint32_t>(p.X));
      b.f32(p.Y);
    }
    // Any length other than 268 leaves the output range out.
    if (payloadLength == 268) {
      b.f32(d.OutAnfang);
      b.f32(d.OutEnde);
    }
    const std::uint16_t crc = Crc16Arc(b.bytes_);
    b.u16(crc);
    return b.bytes_;
  }

private:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  // Low byte first: 0x1234 gives 0x34 then 0x12.
  void u16(std::uint16_t v)
  {
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
  }
  // Low word first, so the whole value is little-endian.
  void u32(std::uint32_t v)
  {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
  }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void shortString(const ShortString15& s)
  {
    u8(s.Length);
    // Every element of Chars is written, not only Length of them, so the field always takes the
    // same number of bytes.
    for (char c : s.Chars)
      u8(static_cast<std::uint8_t>(c));
  }
  std::vector<std::uint8_t> bytes_;
};

} // namespace parmix::emulator::test
