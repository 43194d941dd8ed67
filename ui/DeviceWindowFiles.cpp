/*
 * Reads and writes data-set files, telling any failure in a message over the window, and keeps the
 * host's open and save dialogs pointed at the file last opened or saved; callers use the bool
 * results to decide whether to go on.
 */
#include "DeviceWindowFiles.h"

#include "DeviceWindowHost.h"
#include "FilePaths.h"

#include "dataset/DataSetFile.h"
#include "dataset/DataSetStatus.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <string>

namespace parmix {
namespace {

QString FolderOf(const QString& path)
{
  // The folder in native separators with a trailing one, so "/data/a.par" gives "/data/" (on
  // Windows "\data\").
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

void ShowFailure(QWidget* window, DataSetStatus status, DeviceKind kind, const std::filesystem::path& file,
                 const std::string& reason)
{
  ShowMessage(window, QString::fromStdString(DataSetFailureText(status, kind, file, reason)));
}

} // namespace

bool ReadDataSetShowingFailure(QWidget* window, const QString& path, DeviceKind kind, TDeviceParams& params)
{
  std::string reason;
  const std::filesystem::path file = PathFromQString(path);
  const DataSetStatus status = ReadDataSet(file, kind, params, &reason);
  if (status != DataSetStatus::Ok)
    ShowFailure(window, status, kind, file, reason);
  // Only Ok counts as read; every other status has already been shown to the user.
  return status == DataSetStatus::Ok;
}

bool WriteDataSetShowingFailure(QWidget* window, const QString& path, DeviceKind kind, const TDeviceParams& params)
{
  std::string reason;
  const std::filesystem::path file = PathFromQString(path);
  const DataSetStatus status = WriteDataSet(file, params, kind, &reason);
  if (status != DataSetStatus::Ok)
    ShowFailure(window, status, kind, file, reason);
  return status == DataSetStatus::Ok;
}

FileDialogRequest OpenRequestFor(DeviceWindowHost& host, const QString& currentFile)
{
  FileDialogRequest request = host.OpenDataSetDialog();
  // With no current file, the dialog keeps its remembered folder but proposes no name.
  if (!currentFile.isEmpty()) {
    const QFileInfo current(currentFile);
    request.Folder = current.absolutePath();
    request.FileName = current.fileName();
  } else {
    request.FileName.clear();
  }
  return request;
}

void RememberOpenedFile(DeviceWindowHost& host, const QString& path)
{
  // The opened file becomes the Save dialog's proposed name and folder.
  host.SaveDataSetDialog().FileName = QFileInfo(path).fileName();
  host.SaveDataSetDialog().Folder = FolderOf(path);
}

void RememberSavedFile(DeviceWindowHost& host, const QString& path)
{
  // After saving, both dialogs start in the saved file's folder; only the folder is kept, not the
  // name.
  const QString folder = FolderOf(path);
  host.OpenDataSetDialog().Folder = folder;
  host.SaveDataSetDialog().Folder = folder;
  host.RememberRecentFile();
}

} // namespace parmix
