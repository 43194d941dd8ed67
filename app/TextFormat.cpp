/*
 * Builds the result in one pass over the pattern, turning "%%" into "%" and each "%s" into the
 * next argument, and copying every other character unchanged.
 */
#include "TextFormat.h"

namespace parmix {

QString FormatText(const QString& pattern, const QStringList& arguments)
{
  QString result;
  result.reserve(pattern.size());
  qsizetype next = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()) {
      const QChar kind = pattern[i + 1];
      if (kind == QLatin1Char('%')) {
        result += QLatin1Char('%');
        ++i;
        continue;
      }
      // Once the arguments run out, the "%s" is copied literally: ("%s-%s", {"a"}) gives "a-%s".
      if (kind == QLatin1Char('s') && next < arguments.size()) {
        result += arguments[next++];
        ++i;
        continue;
      }
    }
    result += pattern[i];
  }
  return result;
}

} // namespace parmix
