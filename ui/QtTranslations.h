#pragma once
// Qt's own texts (standard buttons, the file dialog, shortcut names such as "Strg+O") in the
// program's language. The translations Qt ships are looked up beside the program ("translations")
// and in Qt's installation.
#include <QString>

namespace parmix {

// Replaces the installed Qt translation by the one for the language code ("de", "fr"); for "en" or a
// language without translation Qt's built-in English stays. Returns whether a translation is now
// installed. Widgets receive a language-change event and standard buttons retranslate themselves.
bool InstallQtTranslations(const QString& language);

} // namespace parmix
