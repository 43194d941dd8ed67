#pragma once
// The port argument of every parmix-cli command that talks to a device. A port the system does not
// list (a pseudo-terminal) is still usable when its file exists; a name without a folder is a file
// in the current folder, as for every other file argument (the serial port would look it up under
// /dev). COMn on Windows is a name, not a file.
#include "ModbusLink.h"

#include <string>

namespace parmix::cli {

inline void SetCliPortName(ModbusLink& link, const std::string& port)
{
#ifdef Q_OS_WIN
  link.master().SetPortName(port);
#else
  link.master().SetPortName(port.find('/') == std::string::npos ? "./" + port : port);
#endif
}

} // namespace parmix::cli
