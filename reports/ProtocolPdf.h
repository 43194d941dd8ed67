#pragma once
// Writes the configuration protocol as an A4 PDF file with real, embedded text.
#include "ProtocolContent.h"

#include <QString>

namespace parmix {

// The writer's resolution: the points of the layout are scaled to it.
inline constexpr int kProtocolPdfResolution = 1200;

// Writes content to path. The file appears complete or not at all: it is written beside the target
// and renamed into place. Returns an empty text on success, else the system's reason.
QString WriteProtocolPdf(const QString& path, const ProtocolContent& content);

} // namespace parmix
