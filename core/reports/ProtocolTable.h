#pragma once
// The settings table of the configuration protocol: label and value rows for a record, in the
// chosen language and temperature unit. The PDF export, printing and the command-line tool's text
// view all print these rows.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "TempUnit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace parmix {

struct ProtocolRow {
  std::string Label; // empty for a spacing row
  std::string Value;
  bool operator==(const ProtocolRow&) const = default;
};

struct ProtocolOptions {
  std::string Language = "de"; // "de", "en", "fr": sensor names, device description, number texts
  TempUnit Unit = TempUnit::Celsius;
  char DecimalSeparator = ',';
};

// The rows of the first protocol page for the block the device works with (the PC block, or the DIP
// block when PcMode is 0). Texts come from the current catalog of AppLocalizer().
std::vector<ProtocolRow> ProtocolRows(const TDeviceParams& params, DeviceKind kind, const ProtocolOptions& options);

// The tag as printed: up to 16 characters without leading and trailing blanks and control
// characters; an empty or blank tag is a line of 29 underscores to fill in by hand.
std::string ProtocolTagText(const TDeviceParams& params);

} // namespace parmix
