#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace parmix::test {

QString ScreenshotPath(const QString& name)
{
  const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

QString SaveScreenshot(QWidget& widget, const QString& name)
{
  // a chart or a layout settles in the event loop, which a test on the manual clock may never run
  QCoreApplication::processEvents();
  const QString path = ScreenshotPath(name);
  widget.grab().save(path);
  return path;
}

} // namespace parmix::test
