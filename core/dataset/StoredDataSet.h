#pragma once
// A data-set file as it is stored, for tools that show or edit the file itself rather than load it
// into a device window: the kind named by its bytes 3 and 4, and every stored field including the
// identity, serial number and firmware that a window keeps from its own record.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "dataset/DataSetStatus.h"
#include "dataset/FileDeviceKind.h"
#include "i18n/ResourceString.h"

#include <filesystem>
#include <string>

namespace parmix {

struct StoredDataSet {
  DataSetStatus Status = DataSetStatus::ReadError;
  DeviceKind Kind = DeviceKind::Universal;
  TDeviceParams Params;
  ResourceString Message; // the message for a failed read; empty Id on success
  std::string Reason;     // why the file could not be read (ReadError), in the system's words
};

StoredDataSet ReadStoredDataSet(const std::filesystem::path& path);

} // namespace parmix
