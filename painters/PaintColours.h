#pragma once
// The colours a picture takes from where it is drawn: black on white on paper (the PDF and the printed
// protocol, whatever the desktop's theme), the palette's text on the palette's window in a window.
// A picture's own signal colours (the sensor blue, the transfer line) are kept where they read on the
// background and moved towards the text colour where they would not (a dark theme).
#include <QColor>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace parmix {

// The relative luminance of a colour as WCAG defines it (0 black ... 1 white).
inline double RelativeLuminance(const QColor& colour)
{
  const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The WCAG contrast ratio of two colours, 1 (the same) ... 21 (black and white).
inline double ContrastRatio(const QColor& a, const QColor& b)
{
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black or white, whichever reads better on a fill (text on a status colour).
inline QColor TextOn(const QColor& fill)
{
  return ContrastRatio(fill, Qt::black) >= ContrastRatio(fill, Qt::white) ? QColor(Qt::black) : QColor(Qt::white);
}

// Lines and texts are told apart from the background at this contrast (WCAG's figure for graphics).
inline constexpr double kLegibleContrast = 3.0;

struct PaintColours {
  QColor Line;       // wires, junctions: the lines drawn on the background
  QColor Text;       // texts drawn on the background
  QColor Background; // what the picture stands on

  static PaintColours OnPaper() { return {QColor(Qt::black), QColor(Qt::black), QColor(Qt::white)}; }

  static PaintColours FromPalette(const QPalette& palette)
  {
    return {palette.color(QPalette::WindowText), palette.color(QPalette::WindowText), palette.color(QPalette::Window)};
  }

  // A picture's own colour as it is drawn here: itself where it reads on the background, else mixed
  // with the text colour just far enough that it does.
  QColor Legible(const QColor& own) const
  {
    if (ContrastRatio(own, Background) >= kLegibleContrast)
      return own;
    for (int step = 1; step <= 10; ++step) {
      const double t = step / 10.0;
      const QColor mixed = QColor::fromRgbF(static_cast<float>(own.redF() + (Text.redF() - own.redF()) * t),
                                            static_cast<float>(own.greenF() + (Text.greenF() - own.greenF()) * t),
                                            static_cast<float>(own.blueF() + (Text.blueF() - own.blueF()) * t));
      if (ContrastRatio(mixed, Background) >= kLegibleContrast)
        return mixed;
    }
    return Text;
  }
};

} // namespace parmix
