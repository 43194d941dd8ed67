#pragma once
// parmix-cli protocol FILE -o OUT.pdf [--lang de|en|fr] [--unit C|F]: the configuration protocol of
// a data set as PDF, the same as the device window's export of that record, without a display.
#include "CliArguments.h"

#include <QCoreApplication>

#include <iosfwd>
#include <memory>

namespace parmix::cli {

// The application object for the command line: painting a protocol needs a QGuiApplication, which
// then runs on the offscreen platform; every other command keeps the plain QCoreApplication.
std::unique_ptr<QCoreApplication> CreateCliApplication(int& argc, char** argv);

int ProtocolCommand(const CliArguments& args, std::ostream& out, std::ostream& err);

} // namespace parmix::cli
