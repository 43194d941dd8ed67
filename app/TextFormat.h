#pragma once
// Resourcestrings as QString, and the "%s" formatting the catalogs' texts use.
//
//   FormatText(QTr(rs::popup::rsunbekanntesgeraetbit), {"\r", "\n"})
#include "i18n/Localizer.h"

#include <QString>
#include <QStringList>

namespace parmix {

// The text shown for a resourcestring in the current language.
inline QString QTr(const ResourceString& rs) { return QString::fromStdString(Tr(rs)); }

// Replaces the "%s" in pattern by the arguments in order; "%%" gives "%". A "%s" without an
// argument is left as it is, arguments without a "%s" are ignored (a German built-in text may lack
// the program name that its translations carry).
QString FormatText(const QString& pattern, const QStringList& arguments);

} // namespace parmix
