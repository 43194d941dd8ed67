#pragma once
// Data-set files from a device window: reading and writing with the message on failure, and the
// host's file dialogs following the file last opened or saved. The universal and the
// Pt/thermocouple windows both use these.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "UserPrompts.h"

#include <QString>

class QWidget;

namespace parmix {

class DeviceWindowHost;

// Reads path into params; a file that does not read leaves params as they were and is reported
// with the reason. Whether it was read.
bool ReadDataSetShowingFailure(QWidget* window, const QString& path, DeviceKind kind, TDeviceParams& params);
// Writes params to path; a failure is reported with the path and the reason. Whether it was written.
bool WriteDataSetShowingFailure(QWidget* window, const QString& path, DeviceKind kind, const TDeviceParams& params);

// The open dialog's request: the current file's folder and name, or the host's folder.
FileDialogRequest OpenRequestFor(DeviceWindowHost& host, const QString& currentFile);
// A file was opened: the save dialog offers its name and folder next.
void RememberOpenedFile(DeviceWindowHost& host, const QString& path);
// A file was saved: both dialogs start in its folder, and the recent files take it.
void RememberSavedFile(DeviceWindowHost& host, const QString& path);

} // namespace parmix
