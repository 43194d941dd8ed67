/*
 * Builds commissioning-record entries and checks them before they are stored. MakeEntry stamps
 * each entry with a fresh random key and the current UTC time. It takes the identity from the
 * after configuration, else the before one, and turns each present side into a data-set image.
 * EntryProblem rejects an entry whose time text or images fail those format checks. OperationName
 * and OperationOfName map the operation to and from its stable name by position in one table.
 */
#include "record/CommissioningEntry.h"

#include "dataset/DataSetFile.h"
#include "record/UtcTime.h"

#include <array>
#include <random>

namespace parmix {

namespace {
// The order must follow RecordOperation, since the enumerator's value is the index.
constexpr std::array<std::string_view, 3> kOperationNames{"write", "verify", "compare"};
} // namespace

std::string_view OperationName(RecordOperation operation) { return kOperationNames[static_cast<std::size_t>(operation)]; }

std::optional<RecordOperation> OperationOfName(std::string_view name)
{
  // Exact, case-sensitive match; any other name gives nullopt.
  for (std::size_t i = 0; i < kOperationNames.size(); ++i)
    if (kOperationNames[i] == name)
      return static_cast<RecordOperation>(i);
  return std::nullopt;
}

CommissioningEntry MakeEntry(RecordOperation operation, bool succeeded, std::string outcome, DeviceKind kind,
                             const TDeviceParams* before, const TDeviceParams* after)
{
  CommissioningEntry entry;
  entry.Key = NewEntryKey();
  entry.Time = UtcNowText();
  entry.Kind = kind;
  entry.Operation = operation;
  entry.Succeeded = succeeded;
  entry.Outcome = std::move(outcome);
  // With both sides null, Firmware, SerialNo and Tag keep their zero or empty defaults.
  if (const TDeviceParams* identity = after ? after : before) {
    entry.Firmware = identity->Firmware;
    entry.SerialNo = identity->SerialNo;
    entry.Tag = identity->MessStelle.text();
  }
  if (before)
    entry.Before = BuildDataSetImage(*before, kind);
  if (after)
    entry.After = BuildDataSetImage(*after, kind);
  return entry;
}

std::string NewEntryKey()
{
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device random;
  std::string key;
  // Four 32-bit words, eight hex digits each taken from the lowest nibble up, give the 32 digits.
  for (int i = 0; i < 4; ++i) {
    std::uint32_t word = random();
    for (int d = 0; d < 8; ++d, word >>= 4)
      key += kHex[word & 0xF];
  }
  return key;
}

std::string EntryProblem(const CommissioningEntry& entry)
{
  if (!IsUtcTimeText(entry.Time))
    return "the time \"" + entry.Time + "\" is not UTC in ISO 8601";
  // An empty image passes, because a side may be absent.
  for (const auto* image : {&entry.Before, &entry.After})
    if (!image->empty() && !IsSealedDataSet(*image))
      return image == &entry.Before ? "the configuration before is no whole data set"
                                    : "the configuration after is no whole data set";
  return {};
}

} // namespace parmix
