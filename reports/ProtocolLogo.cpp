#include "ProtocolLogo.h"

#include "Pictures.h"

namespace parmix {

QSizeF ProtocolLogoSize() { return PictureSize(QStringLiteral("IDB_KORVATH")); }

QImage ProtocolLogo()
{
  // Three pixels a design pixel: the 300 × 64 logo printed 50 mm wide still has 450 dots an inch.
  return Picture(QStringLiteral("IDB_KORVATH"), 3.0).toImage();
}

} // namespace parmix
