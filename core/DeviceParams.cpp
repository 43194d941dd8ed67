/*
 * Resets a parameter record to a kind's defaults, maps output list positions to output codes, and
 * turns a local date and time into the device's 32-bit time stamp, counting days from 1970-01-01
 * and then subtracting one day.
 */
#include "DeviceParams.h"

#include "LocalDateTime.h"


namespace parmix {
namespace {

// The Pt 100 table the editable characteristic starts with (X in °C, Y in Ohm).
constexpr std::array<TKlPunkt, kKlPunkteCount> kDefaultKlPunkte{{
    {-200, 18.5F}, {-163, 34.3F}, {-121, 51.7F}, {-74, 70.7F},  {-20, 92.2F},  {41, 115.9F},
    {101, 138.9F}, {162, 161.8F}, {220, 183.2F}, {280, 204.9F}, {340, 226.2F}, {397, 246.1F},
    {453, 265.2F}, {510, 284.3F}, {562, 301.4F}, {620, 320.1F}, {675, 337.5F}, {731, 354.8F},
    {782, 370.3F}, {832, 385.2F}, {850, 390.5F},
}};

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(int year, int month, int day)
{
  // Counting the year from March puts the leap day last, so no leap test is needed; 1970-01-01
  // gives y 1969, era 4, doe 135080, and 584388 + 135080 - 719468 = 0.
  const long long y = year - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long mp = (month + 9) % 12;
  const long long doy = (153 * mp + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

} // namespace

void SetDefaultParams(TDeviceParams& params, DeviceKind kind)
{
  // Saved before the reset because the Pt and thermocouple kinds keep them; the universal kind
  // gets the defaults 0 and 10.
  const float outAnfang = params.OutAnfang;
  const float outEnde = params.OutEnde;
  params = TDeviceParams{};
  params.MessStelle.assign(" ");
  params.DeviceText.assign(" ");
  constexpr std::string_view klText = "Pt100           ";
  klText.copy(params.KlText.data(), params.KlText.size());
  params.KlPunkte = kDefaultKlPunkte;
  params.HdrVariant = DeviceNames(kind).VariantCode;
  // Firmware 0 is below 0x200, so OutputCodeOf gives 0 for positions 8 and 9 with these defaults.
  if (kind != DeviceKind::Universal) {
    params.Firmware = 0;
    params.OutAnfang = outAnfang;
    params.OutEnde = outEnde;
  }
}

TDeviceParams DefaultParams(DeviceKind kind)
{
  TDeviceParams params;
  SetDefaultParams(params, kind);
  return params;
}

int OutputCodeOf(int position, std::uint16_t firmware)
{
  // Example: position 8 with firmware 0x150 gives 0, and with the default 0x9999 gives 8.
  if (position < 1 || position > 9)
    return 0;
  if (position >= 8 && firmware < 0x200)
    return 0;
  return position;
}

int OutputIndexOf(int code) { return code >= 1 && code <= 9 ? code : 0; }

std::uint32_t DeviceTimestampAt(int year, int month, int day, int hour, int minute, int second)
{
  // The minus one day makes 2 January 1970 00:00:00 give 0.
  const long long seconds = (DaysFromCivil(year, month, day) - 1) * 86400LL + hour * 3600LL + minute * 60LL + second;
  // Earlier dates give negative seconds, which wrap: 1 January 1970 00:00 gives -86400, stored as
  // 0xFFFEAE80.
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(seconds) & 0xFFFFFFFFULL);
}

std::uint32_t DeviceTimestamp()
{
  const LocalDateTime now = LocalNow();
  return DeviceTimestampAt(now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

} // namespace parmix
