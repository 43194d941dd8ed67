#pragma once
// The 16 x 16 status lamps of the diagnosis windows, drawn in code: "IDB_LED_RT" (lit, red),
// "IDB_LED_GE" (lit, yellow), "IDB_LED_OFF", and "IDB_LED_UNKNOWN" (a hollow ring: no status word
// from the last poll, so the lamp says neither lit nor off).
#include <QColor>
#include <QPixmap>
#include <QString>

#include <string_view>

class QLabel;

namespace parmix {

inline constexpr std::string_view kLedRed = "IDB_LED_RT";
inline constexpr std::string_view kLedYellow = "IDB_LED_GE";
inline constexpr std::string_view kLedOff = "IDB_LED_OFF";
inline constexpr std::string_view kLedUnknown = "IDB_LED_UNKNOWN";

// The lamps are things with their own colours; the ring of an unknown lamp stands on the window and
// is drawn in the window's text colour (ring).
QPixmap LampPicture(std::string_view name, const QColor& ring);

// The lamp label shows the picture (the ring in its palette's text colour) and keeps its name, which
// LampName gives back.
void ShowLamp(QLabel* lamp, std::string_view name);
QString LampName(const QLabel* lamp);

} // namespace parmix
