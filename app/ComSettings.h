#pragma once
// The communication settings in the settings store: the three values the communication settings
// window reads and writes. "COMdialog" (bool, default true): open that window by itself before a
// device window opens while no port is chosen; "Port" (text, default "-"): the chosen serial port;
// "COMconfirmed" (bool, default false): a device has once answered on that port.
#include <QString>

#include <functional>

namespace parmix {

struct ComSettings {
  bool ComDialog = true;
  QString PortName = QStringLiteral("-");
  bool ComConfirmed = false;
};

// Reads the three values. A stored port that is not present now becomes "-": the port counts as
// present when its name followed by "," occurs in presentPorts (the comma-joined port list, as
// ListSerialPorts() gives it) followed by ","; a typed path stays while the file exists.
ComSettings LoadComSettings(const QString& presentPorts);
// The same, asking for the port list only when it decides: a stored "-" or an existing path (every
// port on Linux and macOS) needs no enumeration of the system's ports.
ComSettings LoadComSettings(const std::function<QString()>& presentPorts);

// Writes "COMdialog" and "Port" (the OK button of the communication settings window).
void SaveComSettings(bool comDialog, const QString& portName);
// Writes "COMconfirmed"; the identification calls it when the value changes.
void SaveComConfirmed(bool comConfirmed);

} // namespace parmix
