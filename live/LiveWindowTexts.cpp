/*
 * Builds the caption's port part and the help paths, shrinks a label's font until its text fits,
 * and reads the locale's decimal separator.
 */
#include "LiveWindowTexts.h"

#include "AppState.h"
#include "TextFormat.h"
#include "i18n/Strings.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLocale>

namespace parmix {

QString PortStatusText(const AppState& state)
{
  const QString port = state.PortName();
  // A port name that is empty or "-" counts as no port.
  return QLatin1Char(' ') + (port != QLatin1String("-") && !port.isEmpty() ? port : QTr(rs::main::rskeincom));
}

QString HelpFolderOf(DeviceKind kind) { return QStringLiteral("kv") + QString::fromLatin1(TypeNumberOf(kind).data(), static_cast<qsizetype>(TypeNumberOf(kind).size())); }

QString LiveHelpKeyword(const QString& folder, const QString& page)
{
  return QStringLiteral("HTML/") + (folder.isEmpty() ? QStringLiteral("common") : folder) + QLatin1Char('/') + page;
}

void SetFittedText(QLabel* label, const QString& text, qreal minPointSize)
{
  QFont font = label->font();
  qreal size = QApplication::font(label).pointSizeF();
  font.setPointSizeF(size);
  // Starts at the application's font size and drops 0.5 pt at a time while the text is wider than
  // the label less 2 px. From 9 pt with the 6.5 pt floor that is at most five steps, and at the
  // floor the loop stops even if the text still overflows.
  while (size > minPointSize && QFontMetricsF(font).horizontalAdvance(text) > label->width() - 2) {
    size -= 0.5;
    font.setPointSizeF(size);
  }
  label->setFont(font);
  label->setText(text);
}

char DecimalSeparator()
{
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? '.' : point.at(0).toLatin1();
}

} // namespace parmix
