#pragma once
// What the program's command line asks for. It is read before any window system is touched, so
// --help, --version and a wrong option answer on a machine without a display.
//
//   parmix [/SELVIK] [FILE.dat] [--demo [--kind 73000|73200|73800]] [--lang de|en|fr]
//   parmix --help | --version
//
// Qt's own options (-platform, -style, -geometry ...) are accepted and left to QApplication.
#include "DeviceKind.h"

#include <QString>
#include <QStringList>

namespace parmix {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  // Help: the usage text; Version: the version line; Error: what was wrong, with a pointer to --help.
  QString text;
  bool selvik = false; // the first argument is "/SELVIK"
  bool demo = false;
  DeviceKind demoKind = DeviceKind::Universal;
  QString language; // "de", "en" or "fr"; empty: the stored or the locale's
  QString file;     // the data set to open at start, as an absolute path; empty for none
};

// arguments as the process got them, the program's name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// The exit status for a command line that is answered without starting: 0 for help and version,
// 2 for an error.
int ExitStatusOf(const CommandLine& line);

} // namespace parmix
