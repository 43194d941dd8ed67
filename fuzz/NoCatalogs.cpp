// The fuzz harnesses run without the translation catalogs: every text stays its built-in one.
#include "i18n/Localizer.h"

namespace parmix {

const std::vector<std::pair<std::string_view, std::string_view>>& EmbeddedPoCatalogs()
{
  static const std::vector<std::pair<std::string_view, std::string_view>> none;
  return none;
}

} // namespace parmix
