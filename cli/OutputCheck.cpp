#include "OutputCheck.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace parmix::cli {
namespace {

// A stream that failed stays failed: its reason is said once.
bool gFailureSaid = false;

} // namespace

bool OutputWritten(std::ostream& out, std::ostream& err)
{
  // errno stays as the failed write left it (a full buffer's write may have failed long before).
  out.flush();
  // std::cout hands its characters to stdout's buffer: only flushing that shows a failed write.
  const bool failed = !out || (&out == &std::cout && (std::fflush(stdout) != 0 || std::ferror(stdout) != 0));
  if (!failed)
    return true;
  if (gFailureSaid)
    return false;
  gFailureSaid = true;
  const int error = errno;
  err << FormatText(Tr(rs::cli::rsausgabefehler), {std::string(error != 0 ? std::strerror(error) : "I/O error")}) << "\n";
  return false;
}

int WithOutputChecked(int status, std::ostream& err)
{
  if (OutputWritten(std::cout, err))
    return status;
  return status == 0 ? 1 : status;
}

} // namespace parmix::cli
