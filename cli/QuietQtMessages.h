#pragma once
// A command line prints only its own messages: Qt's debug output and warnings (such as
// "QStandardPaths: XDG_RUNTIME_DIR not set" under cron or sudo) would end up in a script's stderr.
namespace parmix::cli {

// Drops Qt's debug, info and warning messages; critical and fatal ones still reach stderr.
void InstallQuietQtMessages();

} // namespace parmix::cli
