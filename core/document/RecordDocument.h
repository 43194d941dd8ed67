#pragma once
// The record a configuration window edits, and its life: the data-set file it belongs to, whether
// it differs from that file (DataChanged, "save first?") and from the device (DeviceChanged,
// "transfer first?"), and the window's caption, which says both. Each kind's editor holds one and
// reports its edits to it; the configuration windows' shell drives it on reads and writes:
//
//   document.FileRead(path);           // a data-set file was read into the record
//   document.DeviceRead();             // a device read completed
//   document.SaveNameChosen(path);     // the save dialog was confirmed ...
//   document.FileWritten();            // ... and the file written
//
// The record and the flags are the program's (AppState), held by reference, so that the selection
// window and the live windows see the same ones. After a read has replaced the record, the editor
// is told (show), so that it shows the new record.
#include "DeviceEditorSettings.h"
#include "DeviceKind.h"
#include "DeviceParams.h"

#include <functional>
#include <string>

namespace parmix {

class RecordDocument {
public:
  RecordDocument(DeviceKind kind, TDeviceParams& params, bool& dataChanged, bool& deviceChanged,
                 std::string fileName, std::string companyText, std::function<void()> show);

  // A new window: the kind's default record, flags cleared; the file stays.
  void New();
  // A data-set file was read into the record: it is the current file, the data equal it
  // (DataChanged false) and are not known to be in the device (DeviceChanged true), so opening
  // another file asks whether to transfer these first.
  void FileRead(std::string fileName);
  // A device read completed: the data equal the device (DeviceChanged false) and differ from the
  // file (DataChanged true).
  void DeviceRead();
  // The save dialog was confirmed with this name (DeviceChanged false), before the file is written.
  void SaveNameChosen(std::string fileName);
  // The record was written to the current file.
  void FileWritten();
  // The user changed the record: it differs from the file and from the device.
  void Edited();
  void SetFileName(std::string fileName);

  DeviceKind Kind() const { return kind_; }
  TDeviceParams& Params() { return params_; }
  const TDeviceParams& Params() const { return params_; }
  const std::string& FileName() const { return fileName_; }
  const std::string& CompanyText() const { return companyText_; }
  bool DataChanged() const { return dataChanged_; }
  bool DeviceChanged() const { return deviceChanged_; }
  // e.g. "Parmix :: VEXA-K730-Uni - tank1.dat *" (DeviceWindowTitle).
  std::string Title() const;
  // An editor's display settings with this document's file and company, as the protocol takes them.
  DeviceEditorSettings WithFileAndCompany(DeviceEditorSettings display) const;

private:
  DeviceKind kind_;
  TDeviceParams& params_;
  bool& dataChanged_;
  bool& deviceChanged_;
  std::string fileName_;
  std::string companyText_;
  std::function<void()> show_;
};

} // namespace parmix
