#pragma once
// Draws the device with its terminals (IDB_KV73000, with the terminal numbers of IDB_KVKLEMMEN on
// top while the mouse is over it) and the wiring pictures of the inputs (IDB_4POL ... IDB_POTI) on
// any QPainter. Drawn in the pixels of the design sizes and mapped into the target rectangle.
#include "PaintColours.h"

#include <QRectF>
#include <QSize>
#include <QString>

#include <string_view>

class QPainter;

namespace parmix {

inline constexpr QSize kDevicePictureSize{125, 140};
inline constexpr QSize kWiringPictureSize{196, 141};

// The transmitter seen from the front, its eight screw terminals where the terminal hints are;
// withNumbers adds the terminal numbers (the overlay shown under the mouse).
void DrawDevice(QPainter& painter, const QRectF& target, bool withNumbers, const QString& model = QStringLiteral("KV 73000"));

// The wiring of the input terminals for a picture name of WiringOf(); an unknown name draws only
// the terminals. The wires, sensor symbols and signs in the colours given (paper unless told).
void DrawWiring(QPainter& painter, const QRectF& target, std::string_view picture,
                const PaintColours& colours = PaintColours::OnPaper());

// The picture pixel under a point of the target rectangle of a picture of the given design size.
QPoint PicturePixelAt(const QRectF& target, const QSize& design, const QPointF& point);

} // namespace parmix
