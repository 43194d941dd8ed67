/*
 * Writes each traffic entry reported by a link's master as one line, to standard error and/or a
 * file, with times counted from the first entry seen. Start registers the object as the master's
 * observer only when some destination is set. The destructor removes it again, so the link must
 * still exist when the trace is destroyed.
 */
#include "CliTrace.h"

#include "ModbusLink.h"
#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "modbus/TrafficLine.h"

#include <cerrno>
#include <cstring>

namespace parmix::cli {

CliTrace::~CliTrace()
{
  if (link_ != nullptr)
    link_->master().SetTrafficObserver(nullptr, nullptr);
}

bool CliTrace::Start(ModbusLink& link, bool toErr, const std::string& file, std::ostream& err)
{
  if (!file.empty()) {
    // Cleared first so that a nonzero errno after a failed open belongs to this open; when the
    // stream fails without setting errno, only the file name is reported.
    errno = 0;
    file_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!file_) {
      const int error = errno;
      err << FormatText(Tr(rs::traffic::rsschreibfehler), {file});
      if (error != 0)
        err << " " << std::strerror(error);
      err << "\n";
      return false;
    }
  }
  err_ = toErr ? &err : nullptr;
  // With neither destination no observer is installed and link_ stays null, so the destructor
  // leaves the master untouched.
  if (err_ == nullptr && !file_.is_open())
    return true;
  link_ = &link;
  link.master().SetTrafficObserver(this, &link.clock());
  return true;
}

void CliTrace::onTraffic(const TrafficEntry& entry)
{
  // The first entry's time becomes the origin passed to TrafficLine for this and every later
  // entry.
  if (!started_) {
    started_ = true;
    originUs_ = entry.TimeUs;
  }
  const std::string line = TrafficLine(entry, originUs_) + "\n";
  // Each line goes out at once, so that a trace of a run that is interrupted or hangs is complete.
  if (err_ != nullptr)
    err_->write(line.data(), static_cast<std::streamsize>(line.size())).flush();
  if (file_.is_open())
    file_.write(line.data(), static_cast<std::streamsize>(line.size())).flush();
}

} // namespace parmix::cli
