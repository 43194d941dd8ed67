#pragma once
// The live windows' status colours (a good value, a fault, a simulation, a changed end point) keep
// their signal colours in every theme; the text on them is black or white, whichever reads.
class QColor;
class QWidget;

namespace parmix {

void ShowStatusColour(QWidget* widget, const QColor& fill);
// Back to the window's own colours (a dark theme's as well).
void ShowWindowColours(QWidget* widget);

} // namespace parmix
