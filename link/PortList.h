#pragma once
// The serial ports present on this machine, as the settings window offers them and as a stored
// port name is checked against. Pseudo-terminals (the emulator's) are not enumerated by the system
// and can be added by path.
#include <QString>
#include <QStringList>

namespace parmix {

// The port names present: the system's serial ports in the order it lists them, then the added
// ports whose device file exists. On Unix a name is the device path (/dev/ttyUSB0), on Windows COMn.
QStringList SerialPortNames();

// SerialPortNames() joined with commas.
QString ListSerialPorts();

// Whether the port is present: name followed by "," occurs in ListSerialPorts() followed by ",".
bool IsPortPresent(const QString& name);

// Offers a port the system does not enumerate (for example /dev/pts/5 or a link to it) for as long
// as its device file exists.
void AddExtraPort(const QString& path);

// Joins names with commas; a name containing a blank, a comma or a double quote is enclosed in
// double quotes, a quote inside it doubled.
QString JoinPortNames(const QStringList& names);
// The presence rule on an already joined list.
bool PortListContains(const QString& list, const QString& name);

} // namespace parmix
