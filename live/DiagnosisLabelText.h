#pragma once
// Texts of the diagnosis windows that must show whole in a fixed label: the large measured value or
// port name and the banner. The font shrinks first; what still does not fit is elided in the middle,
// so a long port path keeps its start and its device name.
#include <QString>

class QLabel;

namespace parmix {

void SetWholeText(QLabel* label, const QString& text, qreal pointSize, qreal minPointSize);

// Whether the label's text, in its font, fits its width (what a person checks on a screenshot).
bool TextFits(const QLabel* label);

} // namespace parmix
