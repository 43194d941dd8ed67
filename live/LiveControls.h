#pragma once
// Controls the live windows build and colour alike: a named label, and the diagnosis windows' value
// panel and banner in the colours of their state, so a state looks the same in every live window.
#include "live/DiagnosisView.h"

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace parmix {

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry);
QColor PanelColour(const PanelRgb& rgb);
// The value panel: green, red or amber, or the window's own colour (Neutral).
void ShowPanel(QWidget* panel, DiagnosisPanel state);
// The banner: the link's trouble in red, a simulation in amber; hidden when there is nothing to say.
void ShowBanner(QLabel* banner, DiagnosisBanner kind, const QString& text);

} // namespace parmix
