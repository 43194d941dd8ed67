#pragma once
// Small pieces the device windows share to build their controls at design positions and to put an
// editor's view into them. Every setter that changes a control's value blocks its signals, so only
// the user's own edits reach a window's handlers.
#include "EditorControls.h"

#include <QString>

#include <string>
#include <string_view>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace parmix {

// UTF-8 text of the core as a QString.
QString Q(std::string_view text);

// The user's decimal separator ('.' when the locale has none).
char UserDecimalSeparator();

// A control at its design position; without a size it takes its natural one.
template <class W> W* Place(W* widget, int x, int y, int w = -1, int h = -1)
{
  if (w < 0) {
    widget->move(x, y);
    widget->adjustSize();
  } else {
    widget->setGeometry(x, y, w, h);
  }
  return widget;
}

// A drop-down list's items (rebuilt only when they differ) and selection.
void ApplyList(QComboBox* box, const ListView& list);
// A number field's limits, value and the red background of a span error.
void ApplyNumber(QDoubleSpinBox* field, const NumberFieldView& view);
// An edit's text, left alone when it already reads so (the cursor stays where the user is typing).
void ApplyText(QLineEdit* edit, const std::string& text);
// A label's text; a single-line label grows to it.
void SetLabel(QLabel* label, const QString& text);
// A caption longer than its fixed-size button gets a smaller font instead of being cut off.
void SetButtonText(QPushButton* button, const QString& text);
// The open list is as wide as its longest entry, so no entry is cut off there.
void WidenPopup(QComboBox* box);
// A red bold label for span errors.
QLabel* ErrorLabel(QWidget* parent);
// The banner a device window shows while the device simulates: dark text on signal orange.
QLabel* SimulationBannerLabel(QWidget* parent);
// Enter in a configuration window's field takes the value; it never presses one of the window's
// buttons (a dialog makes its buttons default ones unless told otherwise).
void NoDefaultButtons(QWidget* window);
// An edit for a decimal number: it lets through digits, a sign and one comma or point.
void AcceptDecimals(QLineEdit* edit);
// A range field that takes its value when typing is done; a comma or a point marks the decimals,
// and a value beyond the limits becomes the limit.
QDoubleSpinBox* NumberField(QWidget* parent, int decimals, double step);

} // namespace parmix
