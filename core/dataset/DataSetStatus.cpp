/*
 * Maps a data-set outcome and device kind to the message of that kind's window. The table holds
 * one row per kind, indexed by the kind's numeric value, with five message columns in
 * DataSetStatus order from ReadError to WriteError. DataSetMessage picks a column relative to
 * ReadError, and DataSetFailureText translates that message and may append the path and system
 * reason.
 */
#include "DataSetStatus.h"

#include "dataset/FileAccess.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <array>

namespace parmix {
namespace {

// One row per device window; the columns follow DataSetStatus from ReadError to WriteError.
struct UnitMessages {
  std::string_view Unit;
  std::array<ResourceString, 5> Messages;
};

// The unit token is used both as the row's Unit text and as the resource namespace, so the name
// and the message ids always match.
#define PARMIX_DATASET_MESSAGES(unit)                                                                   \
  UnitMessages                                                                                          \
  {                                                                                                     \
    #unit, { rs::unit::rsfehlerbeimlesenderda, rs::unit::rsdateifehlerhaft, rs::unit::rsdatensatzversionwird, \
             rs::unit::rsdatensatzpasstnichtz, rs::unit::rsfehlerbeimschreibend }                       \
  }

const std::array<UnitMessages, 3> kUnitMessages{
    PARMIX_DATASET_MESSAGES(kv73000), PARMIX_DATASET_MESSAGES(kv73200), PARMIX_DATASET_MESSAGES(kv73800)};

#undef PARMIX_DATASET_MESSAGES

// Row order must follow the numeric values of DeviceKind.
const UnitMessages& MessagesOf(DeviceKind kind) { return kUnitMessages[static_cast<std::size_t>(kind)]; }

} // namespace

std::string_view DataSetUnitName(DeviceKind kind) { return MessagesOf(kind).Unit; }

ResourceString DataSetMessage(DataSetStatus status, DeviceKind kind)
{
  // Ok has no column; without this, the subtraction below would wrap around.
  if (status == DataSetStatus::Ok)
    return {};
  // For example, WrongKind (4) minus ReadError (1) gives column 3, rsdatensatzpasstnichtz.
  const auto column = static_cast<std::size_t>(status) - static_cast<std::size_t>(DataSetStatus::ReadError);
  return MessagesOf(kind).Messages[column];
}

std::string DataSetFailureText(DataSetStatus status, DeviceKind kind, const std::filesystem::path& path,
                               std::string_view reason)
{
  std::string text = Tr(DataSetMessage(status, kind));
  // Only read and write errors carry a system reason; the other failures describe the content of
  // the file.
  if ((status == DataSetStatus::ReadError || status == DataSetStatus::WriteError) && !reason.empty())
    text += "\n" + PathText(path) + ": " + std::string(reason);
  return text;
}

} // namespace parmix
