/*
 * Lists and describes the ports a user can choose. Qt's serial port enumeration is extended by two
 * lists that last for the whole program: added device paths, listed only while they exist, and
 * virtual names, always listed; names already listed are not repeated. Each port can get a stable
 * /dev/serial/by-id name and a one-line summary, and the names are joined into one comma list that
 * PortListContains searches.
 */
#include "PortList.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <algorithm>

namespace parmix {
namespace {

QStringList& ExtraPorts()
{
  // A function-local static: one list for the whole program, created on first use.
  static QStringList ports;
  return ports;
}

QStringList& VirtualPorts()
{
  static QStringList ports;
  return ports;
}

// Links under /dev/serial/by-id name a USB adapter by maker and serial number, so the name stays
// when the adapter is plugged into another socket.
QString StableNameOf(const QString& location) { return StableNameIn(QStringLiteral("/dev/serial/by-id"), location); }

PortDescription DescriptionOf(const QString& name, const QSerialPortInfo& info)
{
  PortDescription description;
  description.Name = name;
  description.Description = info.description();
  description.Manufacturer = info.manufacturer();
  description.SerialNumber = info.serialNumber();
  description.StableName = StableNameOf(info.systemLocation());
  if (info.hasVendorIdentifier())
    description.VendorId = info.vendorIdentifier();
  if (info.hasProductIdentifier())
    description.ProductId = info.productIdentifier();
  return description;
}

bool IsNamed(const QSerialPortInfo& info, const QString& name)
{
  return info.portName() == name || info.systemLocation() == name;
}

} // namespace

QString StableNameIn(const QString& folder, const QString& location)
{
  const QDir byId(folder);
  if (location.isEmpty() || !byId.exists())
    return {};
  // Both sides are compared as canonical paths, so a by-id link resolving to /dev/ttyUSB0 matches
  // the location /dev/ttyUSB0 even through further links; an empty target means the location does
  // not resolve.
  const QString target = QFileInfo(location).canonicalFilePath();
  if (target.isEmpty())
    return {};
  for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
    if (link.isSymLink() && link.canonicalFilePath() == target)
      return link.absoluteFilePath();
  return {};
}

QStringList SerialPortNames()
{
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    names << info.portName();
#else
    names << info.systemLocation();
#endif
  }
  // An added path is listed only while it exists, so a pseudo-terminal that has gone away drops
  // out of the list.
  for (const QString& path : ExtraPorts())
    if (!names.contains(path) && QFileInfo::exists(path))
      names << path;
  for (const QString& name : VirtualPorts())
    if (!names.contains(name))
      names << name;
  return names;
}

QString ListSerialPorts() { return JoinPortNames(SerialPortNames()); }

bool IsPortPresent(const QString& name) { return PortListContains(ListSerialPorts(), name); }

void AddExtraPort(const QString& path)
{
  if (!ExtraPorts().contains(path))
    ExtraPorts() << path;
}

void AddVirtualPort(const QString& name)
{
  if (!VirtualPorts().contains(name))
    VirtualPorts() << name;
}

bool IsExistingPath(const QString& name)
{
  // "-" and relative names are rejected before the file system is asked.
  return !name.isEmpty() && name != QLatin1String("-") && QDir::isAbsolutePath(name) && QFileInfo::exists(name);
}

QString PortDescription::Summary() const
{
  QStringList parts;
  // Repeated parts appear once, e.g. a description equal to the manufacturer.
  for (const QString& part : {Description, Manufacturer, SerialNumber, StableName})
    if (!part.isEmpty() && !parts.contains(part))
      parts << part;
  return parts.join(QStringLiteral(" · "));
}

PortDescription DescribePort(const QString& name)
{
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    if (IsNamed(info, name))
      return DescriptionOf(name, info);
  PortDescription description;
  description.Name = name;
  return description;
}

QList<PortDescription> DescribePorts()
{
  const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
  QList<PortDescription> described;
  for (const QString& name : SerialPortNames()) {
    // Qt's list is read once and searched per name, matching either the short name or the full
    // location.
    const auto info = std::find_if(system.begin(), system.end(), [&name](const QSerialPortInfo& i) { return IsNamed(i, name); });
    if (info != system.end()) {
      described << DescriptionOf(name, *info);
    } else { // an added port (a pseudo-terminal, a link to one): its name, and a by-id link should one point to it
      PortDescription description;
      description.Name = name;
      description.StableName = StableNameOf(name);
      described << description;
    }
  }
  return described;
}

QString JoinPortNames(const QStringList& names)
{
  QStringList elements;
  for (QString name : names) {
    // A name with a space, comma or quote is quoted and its quotes doubled: my "port" becomes "my
    // ""port""".
    if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')))
      name = QLatin1Char('"') + name.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    elements << name;
  }
  return elements.join(QLatin1Char(','));
}

bool PortListContains(const QString& list, const QString& name)
{
  // Both sides get a trailing comma so that only whole entries match: in "COM10,COM2," the name
  // "COM1," is not found, while "COM2," is.
  return (list + QLatin1Char(',')).contains(name + QLatin1Char(','));
}

} // namespace parmix
