#pragma once
// Pictures of windows for a person to look at, in screenshots/ beside the test program.
#include <QString>

class QWidget;

namespace parmix::test {

// The path of screenshots/<name>.png; the folder exists.
QString ScreenshotPath(const QString& name);
// Saves what the widget shows as screenshots/<name>.png; returns the path.
QString SaveScreenshot(QWidget& widget, const QString& name);

} // namespace parmix::test
