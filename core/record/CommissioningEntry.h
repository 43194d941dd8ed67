#pragma once
// One entry of the commissioning record: who did what to which device, when, how it ended, and the
// whole configuration before and after as data-set images, so that any earlier state can be saved
// as a .dat file again.
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parmix {

enum class RecordOperation { Write, Verify, Compare };

// "write", "verify", "compare": the names the database, the CSV and JSON files and the command line use.
std::string_view OperationName(RecordOperation operation);
std::optional<RecordOperation> OperationOfName(std::string_view name);

struct CommissioningEntry {
  std::int64_t Id = 0;   // given by the database; 0 while the entry is not stored
  std::string Key;       // unique per entry: an entry sent again from the queue is stored once
  std::string Time;      // UTC, ISO 8601: "2026-12-13T12:03:40Z"
  std::string User;
  std::string Machine;
  std::string Port;
  DeviceKind Kind = DeviceKind::Universal;
  std::uint16_t Firmware = 0;
  std::uint32_t SerialNo = 0;
  std::string Tag;
  RecordOperation Operation = RecordOperation::Write;
  bool Succeeded = false;
  std::string Outcome;               // what the operation reported, e.g. the fields that differ
  std::vector<std::uint8_t> Before;  // data-set image; empty when there was none
  std::vector<std::uint8_t> After;
  bool operator==(const CommissioningEntry&) const = default;
};

// An entry for an operation on a device: the time is now, the identity (kind, firmware, serial
// number, tag) is taken from the configuration after, else before; a side that is null stays empty.
CommissioningEntry MakeEntry(RecordOperation operation, bool succeeded, std::string outcome, DeviceKind kind,
                             const TDeviceParams* before, const TDeviceParams* after);

// A new random key of 32 hexadecimal digits.
std::string NewEntryKey();

// Why an entry cannot be stored (a configuration that is no whole data set, a time that is not
// ISO 8601 UTC); empty when it can.
std::string EntryProblem(const CommissioningEntry& entry);

} // namespace parmix
