#pragma once
// Small texts every live window shows: the port part of its caption, the help folder of the
// opening device window, and the user's decimal separator for its numbers.
#include "DeviceKind.h"

#include <QString>

class QLabel;

namespace parmix {

struct AppState;

// The selection window's port text: a blank and the port name, or a blank and "kein COM".
QString PortStatusText(const AppState& state);
// "kv73000", "kv73200", "kv73800".
QString HelpFolderOf(DeviceKind kind);
// "HTML/" + folder ("common" when empty) + "/" + page.
QString LiveHelpKeyword(const QString& folder, const QString& page);
// Sets the text and, when it is wider than the label (a long translation), a smaller font down
// to minPointSize, so the text is never cut off in the fixed window.
void SetFittedText(QLabel* label, const QString& text, qreal minPointSize = 6.5);
// The decimal separator of the user's locale.
char DecimalSeparator();

} // namespace parmix
