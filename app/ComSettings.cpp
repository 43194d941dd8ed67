/*
 * Loads and stores the communication settings through the settings store's typed read and write
 * calls; each value keeps its struct default when the store has none.
 */
#include "ComSettings.h"

#include "PortList.h"
#include "SettingsStore.h"

namespace parmix {
namespace {

const QString kComDialog = QStringLiteral("COMdialog");
const QString kPort = QStringLiteral("Port");
const QString kComConfirmed = QStringLiteral("COMconfirmed");

} // namespace

ComSettings LoadComSettings(const QString& presentPorts)
{
  // The lambda captures by reference and is only called during this call.
  return LoadComSettings([&presentPorts] { return presentPorts; });
}

ComSettings LoadComSettings(const std::function<QString()>& presentPorts)
{
  ComSettings settings;
  if (const auto comDialog = ReadBoolValue(kComDialog))
    settings.ComDialog = *comDialog;
  if (const auto port = ReadStringValue(kPort))
    settings.PortName = *port;
  // a port that has disappeared since the last run is forgotten; a typed path is kept while it exists
  const bool present = settings.PortName == QLatin1String("-") || IsExistingPath(settings.PortName) ||
                       PortListContains(presentPorts(), settings.PortName);
  if (!present)
    settings.PortName = QStringLiteral("-");
  if (const auto confirmed = ReadBoolValue(kComConfirmed))
    settings.ComConfirmed = *confirmed;
  return settings;
}

void SaveComSettings(bool comDialog, const QString& portName)
{
  WriteBoolValue(kComDialog, comDialog);
  // COMconfirmed is left as stored.
  WriteStringValue(kPort, portName);
}

void SaveComConfirmed(bool comConfirmed) { WriteBoolValue(kComConfirmed, comConfirmed); }

} // namespace parmix
