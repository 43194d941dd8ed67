/*
 * Reports the protocol logo's design size, the size of its stored picture.
 */
#include "ProtocolLogo.h"

#include "Pictures.h"

namespace parmix {

QSizeF ProtocolLogoSize() { return PictureSize(QStringLiteral("IDB_KORVATH")); }

} // namespace parmix
