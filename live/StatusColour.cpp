/*
 * Paints a widget's background in a status colour, with a text colour from TextOn so the text
 * reads on it, or hands the widget back the application's palette.
 */
#include "StatusColour.h"

#include "PaintColours.h"

#include <QPalette>
#include <QWidget>

namespace parmix {

void ShowStatusColour(QWidget* widget, const QColor& fill)
{
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, fill);
  colours.setColor(QPalette::WindowText, TextOn(fill));
  widget->setPalette(colours);
}

void ShowWindowColours(QWidget* widget) { widget->setPalette(QPalette()); }

} // namespace parmix
