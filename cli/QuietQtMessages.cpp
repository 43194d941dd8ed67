/*
 * Installs a Qt message handler that prints critical and fatal messages to stderr and drops all
 * others.
 */
#include "QuietQtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace parmix::cli {
namespace {

void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

void InstallQuietQtMessages() { qInstallMessageHandler(QuietHandler); }

} // namespace parmix::cli
