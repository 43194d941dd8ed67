#pragma once
// The maker's logo IDB_KORVATH as the protocol prints it: drawn with enough pixels for paper.
#include <QImage>

namespace parmix {

QImage ProtocolLogo();

} // namespace parmix
