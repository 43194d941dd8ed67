#pragma once
// The protocol's print layout: positions in millimetres from the paper's top-left corner, each
// distance converted to printer pixels on its own (MmToPrinterPixels) and the pixels added, then
// shifted by the printable area's offset. Most positions hang on two anchors, PageTop (15 mm) and
// PageLeft (35 mm): the value column at PageLeft + 60 mm lies at 826 + 1417 = 2243 pixels at
// 600 dpi, not at the 2244 pixels that 95 mm would give.
#include "ProtocolContent.h"
#include "ProtocolPage.h"

#include <QSize>

#include <vector>

namespace parmix {

struct PrinterGeometry {
  int DpiX = 600;
  int DpiY = 600;
  int OffsetX = 0; // left edge of the printable area, in pixels from the paper's edge
  int OffsetY = 0; // top edge
  // LineH: 1.2 × the text height in the font, rounded to whole pixels, for the body (11 pt) and the
  // signature caption (9 pt).
  int LineH11 = 0;
  int LineH9 = 0;
};

namespace print {
inline constexpr int kPageTop = 15;
inline constexpr int kPageLeft = 35;
inline constexpr PageFont kBodyFont{11, false};
inline constexpr PageFont kTitleFont{14, true};
inline constexpr PageFont kCharacteristicTitleFont{13, true};
inline constexpr PageFont kSmallFont{9, false};
inline constexpr int kLogoWidth = 50; // mm
} // namespace print

// LineH from the font's text height in pixels.
int LineHeightOf(double textHeightPixels);

// The logo's height in whole millimetres for a 50 mm width: 50 / (width / height), rounded.
int LogoHeightMm(const QSize& logoPixels);

std::vector<ProtocolPage> PrintProtocolPages(const ProtocolContent& content, const QSize& logoPixels,
                                             const PrinterGeometry& printer);

} // namespace parmix
