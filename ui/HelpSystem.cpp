/*
 * Holds the help settings (language, root override, opener) in function-local statics, which exist
 * from their first use. A keyword is stored as a dynamic property of its widget. The first
 * SetHelpKeyword in a window marks that window and binds a single F1 shortcut to it. On F1, the
 * shortcut walks from the focused widget up to the window and passes the first keyword it finds to
 * ShowHelp. ShowHelp turns the keyword into a file under root/language, checks that the file
 * exists, and opens it, reporting each failure with a message.
 */
#include "HelpSystem.h"

#include "TextFormat.h"
#include "UserPrompts.h"
#include "i18n/Strings.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

#ifndef PARMIX_HELP_SOURCE_DIR
// With an empty value, HelpRoot skips the source-tree fallback.
#define PARMIX_HELP_SOURCE_DIR ""
#endif

namespace parmix {
namespace {

const char kKeywordProperty[] = "parmixHelpKeyword";
const char kShortcutProperty[] = "parmixHelpShortcut";

QString& LanguageSetting()
{
  static QString language;
  return language;
}

QString& RootOverride()
{
  static QString root;
  return root;
}

HelpOpener& Opener()
{
  static HelpOpener opener;
  return opener;
}

// The keyword of the focused widget in window, or of its nearest parent with one.
QString FocusedKeyword(QWidget* window)
{
  // When the focus is in another window, or nowhere, the search starts at the window itself.
  QWidget* widget = QApplication::focusWidget();
  if (!widget || widget->window() != window)
    widget = window;
  for (; widget; widget = widget->parentWidget()) {
    const QString keyword = HelpKeyword(widget);
    if (!keyword.isEmpty())
      return keyword;
    // The walk stops at the window, so keywords of the widgets that own it are never used.
    if (widget == window)
      break;
  }
  return {};
}

} // namespace

void SetHelpLanguage(const QString& code) { LanguageSetting() = code; }

QString HelpLanguage()
{
  if (!LanguageSetting().isEmpty())
    return LanguageSetting();
  const QString catalog = QString::fromStdString(AppLocalizer().Language());
  return catalog.isEmpty() ? QStringLiteral("de") : catalog;
}

QString HelpRoot()
{
  if (!RootOverride().isEmpty())
    return RootOverride();
  // The order is: override, the folder beside the executable, the source tree. When none exists
  // the path beside the executable is still returned, so a missing page is reported under it.
  const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/help");
  if (QFileInfo(besideProgram).isDir())
    return besideProgram;
  const QString sourceTree = QStringLiteral(PARMIX_HELP_SOURCE_DIR);
  if (!sourceTree.isEmpty() && QFileInfo(sourceTree).isDir())
    return sourceTree;
  return besideProgram;
}

void SetHelpRoot(const QString& root) { RootOverride() = root; }

QString HelpPagePath(const QString& keyword)
{
  const QLatin1String prefix(kHelpKeywordPrefix);
  if (!keyword.startsWith(prefix))
    return {};
  // "HTML/common/x.html" leaves "common/x.html"; "HTML/" leaves an empty page, which becomes
  // "index.html".
  QString page = keyword.mid(prefix.size());
  if (page.isEmpty() || page.endsWith(QLatin1Char('/')))
    page += QStringLiteral("index.html");
  // cleanPath resolves "." and ".." segments and collapses doubled separators.
  return QDir::cleanPath(HelpRoot() + QLatin1Char('/') + HelpLanguage() + QLatin1Char('/') + page);
}

void SetHelpOpener(HelpOpener opener) { Opener() = std::move(opener); }

bool ShowHelp(QWidget* parent, const QString& keyword)
{
  const QString path = HelpPagePath(keyword);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    // The message shows the keyword itself when it names no page, otherwise the page path with
    // native separators.
    ShowMessage(parent, FormatText(QTr(rs::main::rshilfeseitefehlt),
                                   {path.isEmpty() ? keyword : QDir::toNativeSeparators(path)}));
    return false;
  }
  const QUrl url = QUrl::fromLocalFile(path);
  // An empty opener tests false, so the desktop's URL handler opens the page.
  const bool opened = Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
  if (!opened)
    ShowMessage(parent, FormatText(QTr(rs::main::rshilfeanzeigefehler), {QDir::toNativeSeparators(path)}));
  return opened;
}

void SetHelpKeyword(QWidget* widget, const QString& keyword)
{
  if (!widget)
    return;
  widget->setProperty(kKeywordProperty, keyword);
  QWidget* window = widget->window();
  // The window property guards against a second shortcut in the same window, however many widgets
  // get keywords.
  if (window->property(kShortcutProperty).toBool())
    return;
  window->setProperty(kShortcutProperty, true);
  auto* shortcut = new QShortcut(QKeySequence::HelpContents, window);
  // The shortcut fires only while this window is the active one.
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, window, [window] {
    const QString focused = FocusedKeyword(window);
    if (!focused.isEmpty())
      ShowHelp(window, focused);
  });
}

QString HelpKeyword(const QWidget* widget)
{
  return widget ? widget->property(kKeywordProperty).toString() : QString();
}

} // namespace parmix
