#pragma once
// The configurations an entry holds: read back from their data-set images, compared field by field,
// and saved as a .dat file again.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "record/CommissioningEntry.h"
#include "reports/ProtocolTable.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace parmix {

enum class EntrySide { Before, After };

const std::vector<std::uint8_t>& ImageOf(const CommissioningEntry& entry, EntrySide side);

struct StoredConfiguration {
  DeviceKind Kind = DeviceKind::Universal;
  TDeviceParams Params;
};

// The configuration of a data-set image (the kind its bytes 3 and 4 name); nullopt for an image that
// is no whole data set of a known kind (a damaged entry).
std::optional<StoredConfiguration> ConfigurationOfImage(std::span<const std::uint8_t> image);

// One field that differs between before and after: the record's field name, its label and both
// values as the user reads them (language, temperature unit, decimal separator of the options).
struct EntryDifference {
  std::string Field;
  std::string Label;
  std::string Before;
  std::string After;
  bool operator==(const EntryDifference&) const = default;
};

// The settings that differ, in record order, compared as a device comparison compares two data sets.
std::vector<EntryDifference> ConfigurationDifferences(const StoredConfiguration& before, const StoredConfiguration& after,
                                                      const ProtocolOptions& options);

// Writes one side of the entry as a data-set file, byte for byte as it was recorded (atomically).
// Returns an error text (empty on success): the entry has no configuration on that side, its image
// is damaged, or the file cannot be written (with the system's reason).
std::string SaveEntryConfiguration(const CommissioningEntry& entry, EntrySide side, const std::filesystem::path& path);

} // namespace parmix
