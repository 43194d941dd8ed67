/*
 * Lets "-" stand for standard input or output wherever a data-set file is read or written. Reading
 * "-" copies standard input into a temporary file, so the same file reader checks it.
 */
#include "StandardStreams.h"

#include "OutputCheck.h"
#include "dataset/DataSetFile.h"
#include "dataset/FileAccess.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"

#include <QTemporaryFile>

#include <cstdio>
#include <ostream>
#include <vector>

namespace parmix::cli {

std::string ArgumentText(const std::string& path)
{
  return IsStandardStream(path) ? Tr(rs::cli::rsstdineingabe) : PathText(path);
}

StoredDataSet ReadDataSetArgument(const std::string& path)
{
  if (!IsStandardStream(path))
    return ReadStoredDataSet(path);
  // The data-set reader takes files: the bytes go into a private temporary file first.
  std::vector<char> bytes(kDataSetReadLimit + 1);
  // Reading one byte past kDataSetReadLimit keeps an input longer than the limit longer in the
  // copy, instead of cutting it to exactly the limit.
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), stdin);
  QTemporaryFile file;
  if (!file.open() || file.write(bytes.data(), static_cast<qint64>(read)) != static_cast<qint64>(read) || !file.flush()) {
    StoredDataSet failed;
    failed.Message = rs::main::rsfehlerbeimlesenderda;
    failed.Reason = file.errorString().toStdString();
    return failed;
  }
  // The temporary file still exists here; QTemporaryFile removes it only when `file` goes out of
  // scope.
  return ReadStoredDataSet(file.fileName().toStdString());
}

bool WriteDataSetTo(std::ostream& out, const TDeviceParams& params, DeviceKind kind, std::ostream& err)
{
  const std::vector<std::uint8_t> image = BuildDataSetImage(params, kind);
  out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
  // Success is known only after OutputWritten flushes, and on failure it also reports the reason
  // on err.
  return OutputWritten(out, err);
}

} // namespace parmix::cli
