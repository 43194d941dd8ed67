#pragma once
// "Take the device's value": a difference found by comparing the window's record with the device is
// resolved by giving the device's value to the window's editor through the commands the window's
// controls use (sensor list, connection list, range fields, output list ...), so a taken value is
// checked, clamped and followed up exactly like one the user selected or typed, and the record is
// marked edited. Only settings are taken; the identity and the DIP block are the device's own and
// are not the window's to change.
#include "DeviceParams.h"
#include "RecordFields.h"
#include "compare/DeviceComparison.h"

#include <vector>

namespace parmix {

class UniversalEditor;
class PtTcEditor;

// Whether the field is a setting the window edits (and can thus take).
bool IsTakeable(const RecordField& field);

// Gives the editor the device's value of the field. True when the window's record then holds the
// device's value; false when the window does not offer it (a sensor its firmware has not, a range
// outside the sensor's limits) or the field is not a setting.
bool TakeDeviceValue(UniversalEditor& editor, const TDeviceParams& device, const RecordField& field);
bool TakeDeviceValue(PtTcEditor& editor, const TDeviceParams& device, const RecordField& field);

// Takes every takeable difference (Right being the device's side), in the order the window's rules
// need: the characteristic table and the sensor before the connection and range it decides, the
// output before its range and error behaviour. Returns the fields whose device value the window did
// not take.
std::vector<const RecordField*> TakeAllDeviceValues(UniversalEditor& editor, const TDeviceParams& device,
                                                    const std::vector<ComparedDifference>& differences);
std::vector<const RecordField*> TakeAllDeviceValues(PtTcEditor& editor, const TDeviceParams& device,
                                                    const std::vector<ComparedDifference>& differences);

} // namespace parmix
