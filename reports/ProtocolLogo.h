#pragma once
// The maker's logo IDB_KORVATH as the protocol prints it: drawn as vectors (DrawLogoOnPaper) on
// the PDF and on paper alike, in a box of the logo's proportions.
#include <QSizeF>

namespace parmix {

// The logo's design size, whose proportions the layouts keep.
QSizeF ProtocolLogoSize();

} // namespace parmix
