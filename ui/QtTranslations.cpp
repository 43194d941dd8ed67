/*
 * Keeps at most one Qt translator installed at a time, held in a function-local static; each call
 * removes the previous one before it looks for the new language's catalog.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace parmix {
namespace {

std::unique_ptr<QTranslator>& InstalledTranslator()
{
  static std::unique_ptr<QTranslator> translator;
  return translator;
}

QStringList TranslationFolders()
{
  return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace

bool InstallQtTranslations(const QString& language)
{
  std::unique_ptr<QTranslator>& installed = InstalledTranslator();
  if (installed) {
    QCoreApplication::removeTranslator(installed.get());
    installed.reset();
  }
  if (language == QLatin1String("en") || language.isEmpty())
    return false;
  auto translator = std::make_unique<QTranslator>();
  // "qt_de" loads qtbase_de and the other modules' catalogs it names.
  for (const QString& folder : TranslationFolders()) {
    // Folders are tried in order, so a catalog beside the program wins over Qt's installed one; a
    // translator that loads from neither folder is destroyed without being installed.
    if (translator->load(QStringLiteral("qt_") + language, folder)) {
      QCoreApplication::installTranslator(translator.get());
      installed = std::move(translator);
      return true;
    }
  }
  return false;
}

} // namespace parmix
