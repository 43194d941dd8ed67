#pragma once
// Records and settings for the protocol tests: a universal record with firmware 02.1.3, a tag and a
// serial number, the date 07.03.2013.
#include "i18n/Localizer.h"
#include "ProtocolContent.h"

#include <cstring>

namespace parmix::test {

inline TDeviceParams UniversalRecord()
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.MessStelle.assign("TT-101");
  p.SerialNo = 4711;
  p.Firmware = 0x0213;
  return p;
}

// The editable characteristic with n points, in mV or Ohm.
inline TDeviceParams CharacteristicRecord(int points, bool millivolt)
{
  TDeviceParams p = UniversalRecord();
  p.Sensor = 30;
  p.KlSignal = millivolt ? 1 : 0;
  std::memcpy(p.KlText.data(), "Kessel 3", 8);
  for (int i = 0; i < kKlPunkteCount; ++i) {
    p.KlPunkte[static_cast<std::size_t>(i)] =
        i < points ? TKlPunkt{i * 10, 100.0F + static_cast<float>(i) * 3.85F} : TKlPunkt{0, 3.0e38F};
  }
  p.MbAnfang = 0;
  p.MbEnde = static_cast<float>((points - 1) * 10);
  return p;
}

inline ProtocolSettings Settings(const std::string& language = "de")
{
  AppLocalizer().SetLanguage(language);
  ProtocolSettings s;
  s.Language = language;
  s.DecimalSeparator = language == "de" ? ',' : '.';
  s.Date = {7, 3, 2013};
  return s;
}

} // namespace parmix::test
