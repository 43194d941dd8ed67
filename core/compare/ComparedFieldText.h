#pragma once
// A record field as a comparison shows it to the user: its label as the configuration protocol
// prints it, and its value in the user's language and temperature unit (sensor and output names,
// ranges in °C or °F). The DIP block's fields carry the DIP label before their setting's label.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "RecordFields.h"
#include "reports/ProtocolTable.h"

#include <string>

namespace parmix {

// The field's label in the current catalog's language.
std::string ComparedFieldLabel(const RecordField& field);

// The field's value in params as the user reads it; codes the kind's lists do not hold are shown as
// the number the record holds.
std::string ComparedFieldValue(const TDeviceParams& params, DeviceKind kind, const RecordField& field,
                               const ProtocolOptions& options);

} // namespace parmix
