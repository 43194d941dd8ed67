#include "device/LoadStatusText.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"
#include "i18n/TextFormat.h"

namespace parmix {

std::string LoadStatusText(int loadStatus, std::string_view lineBreak)
{
  switch (loadStatus) {
  case 1:
    return Tr(rs::popup::rskommunikationsfehler);
  case 2:
    return FormatText(Tr(rs::popup::rssondergeraetewerdenn), {"Parmix"});
  default: {
    // The text carries two %s for the line break, one for each of its characters on Windows.
    const std::string first(lineBreak.substr(0, 1));
    const std::string rest(lineBreak.size() > 1 ? lineBreak.substr(1) : std::string_view());
    return FormatText(Tr(rs::popup::rsunbekanntesgeraetbit), {first, rest});
  }
  }
}

} // namespace parmix
