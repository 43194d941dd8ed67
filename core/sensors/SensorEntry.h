#pragma once
// One row of a sensor catalogue: list texts in three languages, the codes for the device and its DIP
// switches, the class that decides the connection choices, the unit and limits of the measuring
// range, and the firmware versions for which the row is offered.
#include <cstdint>
#include <string_view>

namespace parmix {

// Values of TSensorEntry::Klasse.
inline constexpr std::uint8_t kKlasseResistance = 0;    // RTD, KTY, plain resistance, editable characteristic
inline constexpr std::uint8_t kKlasseMillivolt = 1;
inline constexpr std::uint8_t kKlasseThermocouple = 3;  // universal transmitter's thermocouples
inline constexpr std::uint8_t kKlassePotentiometer = 4;
inline constexpr std::uint8_t kKlasseTcTransmitter = 6; // thermocouple transmitter's rows; not evaluated

// Values of TSensorEntry::Einheit.
inline constexpr std::uint8_t kEinheitCelsius = 0;
inline constexpr std::uint8_t kEinheitOhm = 1;
inline constexpr std::uint8_t kEinheitMillivolt = 2;
inline constexpr std::uint8_t kEinheitPercent = 3;

// TSensorEntry::DipCode of a sensor the DIP switches cannot select.
inline constexpr std::uint8_t kNoDipCode = 255;

struct TSensorEntry {
  std::string_view NameDe;   // list text for language "de"
  std::string_view NameEn;   // list text for every language other than "de" and "fr"
  std::string_view NameFr;   // list text for language "fr"
  std::uint8_t Code;         // sensor code of the record (Sensor) and register 5100
  std::uint8_t DipCode;      // sensor code of the DIP switches, kNoDipCode when there is none
  std::uint8_t Klasse;
  std::uint8_t Einheit;
  float MinWert;             // lowest range begin, in Einheit
  float MaxWert;             // highest range end
  float MinSpanne;           // smallest span end − begin
  std::uint16_t FwAb;        // offered only for firmware > FwAb; 0 = no lower bound
  std::uint16_t FwBis;       // offered only for firmware < FwBis; 0 = no upper bound
  std::string_view Hinweis;  // hint shown in the open sensor list; mostly empty
};

// NameDe for "de", NameFr for "fr", NameEn for anything else.
inline std::string_view SensorName(const TSensorEntry& entry, std::string_view language)
{
  if (language == "de")
    return entry.NameDe;
  if (language == "fr")
    return entry.NameFr;
  return entry.NameEn;
}

// Whether the row is offered to a device with this firmware word (both bounds strict, unsigned).
inline bool IsOffered(const TSensorEntry& entry, std::uint16_t firmware)
{
  return (entry.FwAb == 0 || firmware > entry.FwAb) && (entry.FwBis == 0 || firmware < entry.FwBis);
}

} // namespace parmix
