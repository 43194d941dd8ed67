#include "record/EntryConfiguration.h"

#include "compare/DeviceComparison.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"

namespace parmix {

const std::vector<std::uint8_t>& ImageOf(const CommissioningEntry& entry, EntrySide side)
{
  return side == EntrySide::Before ? entry.Before : entry.After;
}

std::optional<StoredConfiguration> ConfigurationOfImage(std::span<const std::uint8_t> image)
{
  // Bytes 3 and 4 are the identity's type and variant: they name the kind of the data.
  if (!IsSealedDataSet(image) || image.size() < 5)
    return std::nullopt;
  const auto kind = KindOfIdentity(image[3], image[4]);
  if (!kind)
    return std::nullopt;
  StoredConfiguration stored{*kind, DefaultParams(*kind)};
  if (ApplyDataSetImage(image, *kind, stored.Params) != DataSetStatus::Ok)
    return std::nullopt;
  return stored;
}

std::vector<EntryDifference> ConfigurationDifferences(const StoredConfiguration& before, const StoredConfiguration& after,
                                                      const ProtocolOptions& options)
{
  // Both sides are data sets: the identity is compared where both carry a serial number, the DIP
  // block (which no data set holds) never.
  const DeviceComparison comparison =
      CompareRecords({before.Params, before.Kind, ComparedRecord::Source::DataSet},
                     {after.Params, after.Kind, ComparedRecord::Source::DataSet}, options);
  std::vector<EntryDifference> differences;
  for (const ComparedDifference& d : comparison.Differences)
    differences.push_back({std::string(d.Field->Name), d.Label, d.LeftText, d.RightText});
  return differences;
}

std::string SaveEntryConfiguration(const CommissioningEntry& entry, EntrySide side, const std::filesystem::path& path)
{
  const std::vector<std::uint8_t>& image = ImageOf(entry, side);
  if (image.empty())
    return "the entry holds no configuration " + std::string(side == EntrySide::Before ? "before" : "after");
  if (!ConfigurationOfImage(image))
    return "the entry's configuration is damaged (no whole data set)";
  std::string reason;
  if (!ReplaceFileAtomically(path, image, &reason))
    return PathText(path) + ": " + reason;
  return {};
}

} // namespace parmix
