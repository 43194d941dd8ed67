#pragma once
// Resourcestrings as QString, and the catalogs' "%s" formatting (i18n/TextFormat.h) on QStrings.
//
//   FormatText(QTr(rs::popup::rsunbekanntesgeraetbit), {"\r", "\n"})
#include "i18n/Localizer.h"
#include "i18n/TextFormat.h"

#include <QString>
#include <QStringList>

namespace parmix {

// The text shown for a resourcestring in the current language.
inline QString QTr(const ResourceString& rs) { return QString::fromStdString(Tr(rs)); }

// FormatText of i18n/TextFormat.h for QStrings.
QString FormatText(const QString& pattern, const QStringList& arguments);

} // namespace parmix
