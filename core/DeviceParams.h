#pragma once
// The device parameter record: one transmitter configuration as the program knows it. All three
// device kinds use this record; values are in the sensor's own unit (°C for temperatures, never °F).
#include "DeviceKind.h"
#include "ShortString.h"

#include <array>
#include <cstdint>

namespace parmix {

struct TKlPunkt {
  std::int32_t X = 0; // temperature, whole °C
  float Y = 0.0F;     // input value, Ohm or mV
  bool operator==(const TKlPunkt&) const = default;
};

constexpr int kKlPunkteCount = 21;

struct TDeviceParams {
  std::uint8_t HdrType = 2;
  std::uint8_t HdrVariant = 0;
  std::uint8_t HdrCodeLow = 255;
  std::uint8_t HdrCodeHigh = 0;
  ShortString15 MessStelle;        // measuring-point tag, registers 5150-5157
  std::uint32_t Info20 = 0;        // registers 20-21, read only, never stored in files
  std::uint32_t SpareLong = 0;
  std::uint32_t SpareLong2 = 0;    // stored in data-set files only
  std::uint32_t SerialNo = 0;      // registers 3002-3003
  ShortString15 DeviceText;        // registers 3004-3011
  std::uint16_t Firmware = 0x9999; // register 3028; 0x9999: no device read, above every threshold
  std::uint16_t FirmwareAux = 0x1370;
  std::uint8_t LoadStatus = 1;     // 1 communication error, 0 other kind, 2 special device
  std::uint8_t Sensor = 0;         // catalogue Code, register 5100 low byte
  std::uint8_t Anschluss = 0;      // connection or cold-junction code, register 5101 low byte
  float MbAnfang = 0.0F;           // range begin, 5102-5103
  float MbEnde = 100.0F;           // range end, 5104-5105
  std::uint16_t RangeAux = 250;
  float ManTemp = 0.0F;            // manual cold-junction temperature, 5107-5108
  float Ofs2Wire = 0.0F;           // 2-wire line resistance, 5109-5110
  std::uint8_t Kennlinie = 0;      // 0 rising, 1 falling; register 5200 high byte
  std::uint8_t Ausgang = 0;        // output code 0-9; register 5200 low byte
  std::uint16_t OutputAux = 250;
  std::uint8_t Fehler = 0;         // behaviour on sensor error; register 5207 low byte
  std::uint8_t DipSensor = 0;      // the DIP block 5120-5130, 5220, 5226-5227, read only
  std::uint8_t DipAnschluss = 0;
  float DipMbAnfang = 0.0F;
  float DipMbEnde = 100.0F;
  std::uint16_t DipRangeAux = 250;
  float DipManTemp = 0.0F;
  float DipOfs2Wire = 0.0F;
  std::uint8_t DipKennlinie = 0;
  std::uint8_t DipAusgang = 0;
  std::uint16_t DipOutputAux = 250;
  std::uint8_t DipFehler = 0;
  std::uint16_t PcMode = 1;        // register 22: nonzero PC settings, 0 DIP switches
  std::array<char, 16> KlText{};   // sensor text of the editable characteristic, no length byte
  std::uint8_t KlCode = 0;
  std::uint8_t KlSignal = 0;       // 0 Ohm, 1 mV
  std::array<TKlPunkt, kKlPunkteCount> KlPunkte{};
  float OutAnfang = 0.0F;          // adjustable output range, firmware >= 0x200
  float OutEnde = 10.0F;

  bool operator==(const TDeviceParams&) const = default;
};

// Fills every field with the defaults of the given kind (the Pt and thermocouple kinds differ in
// HdrVariant and Firmware and leave OutAnfang/OutEnde untouched).
void SetDefaultParams(TDeviceParams& params, DeviceKind kind);
TDeviceParams DefaultParams(DeviceKind kind);

// Output list position <-> output code. Positions 8 and 9 (adjustable output) need firmware >= 0x200.
int OutputCodeOf(int position, std::uint16_t firmware);
int OutputIndexOf(int code);

// Seconds from 2 January 1970 00:00 to the given local date and time, low 32 bits.
std::uint32_t DeviceTimestampAt(int year, int month, int day, int hour, int minute, int second);
// The same for the current local time: the time stamp written into the device after a write.
std::uint32_t DeviceTimestamp();

} // namespace parmix
