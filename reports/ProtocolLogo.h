#pragma once
// The maker's logo IDB_KORVATH as the protocol prints it. The PDF draws it as vectors
// (PagePictures with a null logo); ProtocolLogo() is its bitmap for a printer path that still asks
// for one.
#include <QImage>
#include <QSizeF>

namespace parmix {

// The logo's design size, whose proportions the layouts keep.
QSizeF ProtocolLogoSize();

QImage ProtocolLogo();

} // namespace parmix
