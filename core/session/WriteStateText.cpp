#include "session/WriteStateText.h"

#include "i18n/Localizer.h"
#include "i18n/Strings.h"

namespace parmix {

std::string WriteStateText(const TransferReport& report)
{
  if (report.RefusedBeforeWriting())
    return Tr(rs::link::rsnichtsgeschrieben);
  if (report.PartialWrite())
    return Tr(rs::link::rsteilweisegeschrieben);
  return {};
}

} // namespace parmix
