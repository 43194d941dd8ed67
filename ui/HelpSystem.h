#pragma once
// Keyword help. Every window carries a keyword "HTML/" + folder + "/" + page; the page is an HTML
// file shipped with the program, one folder per language:
//
//   "HTML/common/select-device.html"  ->  <help root>/<language>/common/select-device.html
//   "HTML/"                           ->  <help root>/<language>/index.html
//
// and is shown in the system's web browser. The help root is the folder "help" next to the
// executable (the build copies resources/help there), or resources/help of the source tree when
// the program runs from a build without that copy.
//
//   SetHelpLanguage("fr");                                  // with every language switch
//   SetHelpKeyword(ListView1, "HTML/common/select-device.html");   // F1 over the list
//   ShowHelp(this, "HTML/");                                 // the index page
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace parmix {

inline constexpr char kHelpKeywordPrefix[] = "HTML/";

// The language folder used for the pages: the base address is the code + "/". Until it is set, the
// language of the translation catalogs in use ("de" when none is).
void SetHelpLanguage(const QString& code);
QString HelpLanguage();

// The folder that holds the language folders. SetHelpRoot overrides it (an empty text locates it
// again).
QString HelpRoot();
void SetHelpRoot(const QString& root);

// The page file a keyword names in the current language (it need not exist); empty when the
// keyword does not begin with "HTML/". A keyword ending in "/" names that folder's index.html.
QString HelpPagePath(const QString& keyword);

// How a page is opened: QDesktopServices::openUrl unless replaced (tests record the address).
// An empty function restores the browser.
using HelpOpener = std::function<bool(const QUrl& page)>;
void SetHelpOpener(HelpOpener opener);

// Opens the page for the keyword. A keyword without page, a missing page file or a browser that
// does not start is reported with a message (ShowMessage); the result says whether it was opened.
bool ShowHelp(QWidget* parent, const QString& keyword);

// The help keyword of a widget; F1 in its window shows the page of the focused widget's keyword,
// or of the nearest parent that has one. Call it once the widget sits in its window (the F1 key
// is bound to the widget's window on the first call there).
void SetHelpKeyword(QWidget* widget, const QString& keyword);
QString HelpKeyword(const QWidget* widget);

} // namespace parmix
