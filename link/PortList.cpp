#include "PortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace parmix {
namespace {

QStringList& ExtraPorts()
{
  static QStringList ports;
  return ports;
}

} // namespace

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
  for (const QString& path : ExtraPorts())
    if (!names.contains(path) && QFileInfo::exists(path))
      names << path;
  return names;
}

QString ListSerialPorts() { return JoinPortNames(SerialPortNames()); }

bool IsPortPresent(const QString& name) { return PortListContains(ListSerialPorts(), name); }

void AddExtraPort(const QString& path)
{
  if (!ExtraPorts().contains(path))
    ExtraPorts() << path;
}

QString JoinPortNames(const QStringList& names)
{
  QStringList elements;
  for (QString name : names) {
    if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')))
      name = QLatin1Char('"') + name.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    elements << name;
  }
  return elements.join(QLatin1Char(','));
}

bool PortListContains(const QString& list, const QString& name)
{
  return (list + QLatin1Char(',')).contains(name + QLatin1Char(','));
}

} // namespace parmix
