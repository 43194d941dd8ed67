#pragma once
// Changing fields of a stored data set by "Field=Value" assignments, as parmix-cli set does: what is
// malformed, what the file of its kind cannot hold or the configuration window would not allow is
// refused before anything is written.
#include "SettingsCheck.h"
#include "dataset/StoredDataSet.h"

#include <span>
#include <string>
#include <vector>

namespace parmix {

enum class EditStatus {
  Ok,        // Params holds the changed record
  Malformed, // an assignment is not Field=Value with a record field and a value of its type
  Refused,   // well formed, but not for this file (not stored in it, header, settings check)
};

struct DataSetEdit {
  EditStatus Status = EditStatus::Ok;
  TDeviceParams Params;              // the record with every assignment made (only meaningful on Ok)
  std::vector<std::string> Problems; // one line per refused assignment or settings problem
  std::vector<std::string> Warnings; // said on Ok: e.g. a forced header that makes the file unreadable
};

// Makes the assignments on the stored record. Without force, header fields (HdrType ... HdrCodeHigh)
// and values that add a settings problem are refused; with force both are allowed, and a change
// that makes the saved file no longer readable as a data set of its kind is reported as a warning.
// Fields the kind's file does not store are refused in any case. Problems the file already had are
// not counted against the change.
DataSetEdit EditDataSet(const StoredDataSet& stored, std::span<const std::string> assignments, bool force);

} // namespace parmix
