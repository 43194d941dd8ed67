#pragma once
// Prints the configuration protocol on a QPrinter: positions in millimetres converted to the
// printer's pixels, the printable area's offsets subtracted.
#include "PrintProtocolLayout.h"
#include "ProtocolContent.h"

class QPrinter;

namespace parmix {

// The printer's resolution, printable-area offsets and line pitches (measured in the protocol font
// on the printer).
PrinterGeometry PrinterGeometryOf(QPrinter& printer);

// Draws every page; the document is ended also when drawing stops early. False when the printer
// could not be started.
bool PrintProtocol(QPrinter& printer, const ProtocolContent& content);

} // namespace parmix
