#pragma once
// Which values of a record the configuration window of its kind would not let a user make: a sensor
// the list does not offer, a connection not in the list, a range outside the field limits or with too
// small a span, an output, characteristic or error behaviour the lists do not have. parmix-cli uses
// it to refuse values.
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <string>
#include <vector>

namespace parmix {

struct SettingsProblem {
  std::string Field;   // the record field, e.g. "Sensor"
  std::string Message; // e.g. "sensor code 9 is not offered for firmware 02.0.0" (in English)
};

// Checks the PC block of the record (Sensor, Anschluss, MbAnfang, MbEnde, Ausgang, Kennlinie, Fehler,
// and OutAnfang/OutEnde for the adjustable outputs). The universal sensor list depends on Firmware;
// a thermocouple transmitter's compensation code 1 ("extern", as a device may report it) is accepted.
// An empty list means the window could make every value. The messages are in the program's current
// language (AppLocalizer), sensor names included.
std::vector<SettingsProblem> CheckSettings(const TDeviceParams& params, DeviceKind kind);

} // namespace parmix
