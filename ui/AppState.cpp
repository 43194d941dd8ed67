#include "AppState.h"

namespace parmix {

AppState::AppState(LinkClock* clock) : Link(nullptr, clock), Session(Link.session()) {}

void AppState::ResetShared()
{
  ComConfirmed = false;
  DeviceKind = -1;
  TempUnit = 0;
  // The identity defaults (DeviceType 255, DeviceVariant 0, DeviceCodeHigh 0, DeviceCodeLow 32,
  // FirmwareVersion 0, DevicePcMode 1) are those of the session's fresh DeviceIdentity.
  DataChanged = false;
  DeviceChanged = false;
}

QString AppState::PortName() const { return QString::fromStdString(Link.master().PortName()); }

void AppState::SetPortName(const QString& name) { Link.master().SetPortName(name.toStdString()); }

bool SelvikModeOf(const QStringList& arguments)
{
  return arguments.size() > 1 && arguments.at(1) == QLatin1String("/SELVIK");
}

} // namespace parmix
