/*
 * Builds a port failure text in three layers: a sentence naming the port, chosen by the error
 * code; the system's reason on its own line when there is one; then a hint of what to check, for
 * the codes that have one. No error yields an empty string. A missing port choice yields only its
 * own sentence, with no reason or hint. On Linux, a denied port names the group owning its device
 * file and the user's login name.
 */
#include "session/PortErrorMessage.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"
#include "session/DeviceFileGroup.h"

#include <cstdlib>

namespace parmix {
namespace {

#ifdef __linux__
std::string UserName()
{
  for (const char* variable : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0')
      return value;
  // When both variables are unset or empty, the text gets the literal "$USER".
  return "$USER";
}
#endif

// How to get access to a port the user may not open.
std::string AccessHint(const std::string& port)
{
#ifdef __linux__
  // Without a group found, or on other systems, the generic missing-rights text is used.
  if (const std::optional<std::string> group = DeviceFileGroup(port))
    return FormatText(Tr(rs::linkcheck::rsgruppe), {*group, port, *group, UserName()});
#endif
  return FormatText(Tr(rs::linkcheck::rsrechtefehlen), {port});
}

} // namespace

std::string PortErrorMessage(const LinkError& error)
{
  std::string text;
  std::string check;
  switch (error.Code) {
  case PortErrorCode::None:
    return {};
  case PortErrorCode::NoPortChosen:
    return Tr(rs::link::rskeinanschluss);
  case PortErrorCode::CannotOpen:
    text = FormatText(Tr(rs::link::rsnichtoeffnen), {error.Port});
    break;
  case PortErrorCode::NotFound:
    text = FormatText(Tr(rs::linkcheck::rsnichtgefunden), {error.Port});
    check = Tr(rs::linkcheck::rspruefeingesteckt);
    break;
  case PortErrorCode::NotAPort:
    text = FormatText(Tr(rs::linkcheck::rskeinport), {error.Port});
    check = Tr(rs::linkcheck::rswaehleadapter);
    break;
  case PortErrorCode::InUse:
    text = FormatText(Tr(rs::linkcheck::rsbelegt), {error.Port});
    check = Tr(rs::linkcheck::rsschliesseprogramm);
    break;
  case PortErrorCode::PermissionDenied:
    text = FormatText(Tr(rs::link::rskeinzugriff), {error.Port});
    check = AccessHint(error.Port);
    break;
  case PortErrorCode::WriteFailed:
    text = FormatText(Tr(rs::link::rssendefehler), {error.Port});
    break;
  case PortErrorCode::PortVanished:
    text = FormatText(Tr(rs::link::rsanschlussweg), {error.Port});
    check = Tr(rs::linkcheck::rsneueinstecken);
    break;
  }
  if (!error.Reason.empty())
    text += "\n" + FormatText(Tr(rs::link::rsgrund), {error.Reason});
  if (!check.empty())
    text += "\n" + check;
  return text;
}

} // namespace parmix
