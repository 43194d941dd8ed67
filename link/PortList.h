#pragma once
// The serial ports present on this machine, as the settings window offers them and as a stored
// port name is checked against. Pseudo-terminals (the emulator's) are not enumerated by the system
// and can be added by path.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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

// A port the program serves itself (the in-process emulated transmitter): listed while the program
// runs, whatever the system shows.
void AddVirtualPort(const QString& name);

// A port name the user typed: a path to a file that exists (a link in /dev/serial/by-id, a
// pseudo-terminal). It is kept as the chosen port while it exists, though the list does not show it.
bool IsExistingPath(const QString& name);

// What identifies a port present: the system's description, manufacturer and serial number, the USB
// vendor and product ids of an adapter, and the stable /dev/serial/by-id name that points to it where
// there is one.
struct PortDescription {
  QString Name;
  QString Description;
  QString Manufacturer;
  QString SerialNumber;
  QString StableName;
  std::optional<std::uint16_t> VendorId;  // USB adapters only
  std::optional<std::uint16_t> ProductId;
  // The non-empty parts joined with " · " (the name itself not included).
  QString Summary() const;
};
// The description of a port name of SerialPortNames(); only the name for a port the system does not
// describe.
PortDescription DescribePort(const QString& name);
// Every port of SerialPortNames() described, in its order, with one look at the system.
QList<PortDescription> DescribePorts();

// The link in folder (/dev/serial/by-id) that points to the device file location, as an absolute
// path; empty when none does.
QString StableNameIn(const QString& folder, const QString& location);

// Joins names with commas; a name containing a blank, a comma or a double quote is enclosed in
// double quotes, a quote inside it doubled.
QString JoinPortNames(const QStringList& names);
// The presence rule on an already joined list.
bool PortListContains(const QString& list, const QString& name);

} // namespace parmix
