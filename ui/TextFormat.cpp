/*
 * Converts the pattern and each argument to std::string, formats with the std::string FormatText,
 * and converts the result back.
 */
#include "TextFormat.h"

namespace parmix {

QString FormatText(const QString& pattern, const QStringList& arguments)
{
  std::vector<std::string> texts;
  for (const QString& argument : arguments)
    texts.push_back(argument.toStdString());
  return QString::fromStdString(FormatText(pattern.toStdString(), texts));
}

} // namespace parmix
