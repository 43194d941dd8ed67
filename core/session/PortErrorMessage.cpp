#include "session/PortErrorMessage.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

#include <cstdlib>

namespace parmix {
#ifdef __linux__
namespace {

std::string UserName()
{
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return value;
  return "$USER";
}

} // namespace
#endif

std::string PortErrorMessage(const LinkError& error)
{
  std::string text;
  switch (error.Code) {
  case PortErrorCode::None:
    return {};
  case PortErrorCode::NoPortChosen:
    return Tr(rs::link::rskeinanschluss);
  case PortErrorCode::CannotOpen:
    text = FormatText(Tr(rs::link::rsnichtoeffnen), {error.Port});
    break;
  case PortErrorCode::PermissionDenied:
    text = FormatText(Tr(rs::link::rskeinzugriff), {error.Port});
    break;
  case PortErrorCode::WriteFailed:
    text = FormatText(Tr(rs::link::rssendefehler), {error.Port});
    break;
  case PortErrorCode::PortVanished:
    text = FormatText(Tr(rs::link::rsanschlussweg), {error.Port});
    break;
  }
  if (!error.Reason.empty())
    text += "\n" + FormatText(Tr(rs::link::rsgrund), {error.Reason});
#ifdef __linux__
  if (error.Code == PortErrorCode::PermissionDenied)
    text += "\n" + FormatText(Tr(rs::link::rsgruppedialout), {UserName()});
#endif
  return text;
}

} // namespace parmix
