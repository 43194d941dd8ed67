#include "ModbusLink.h"

#include <QCoreApplication>
#include <QTimer>

#include <span>

namespace parmix {

ModbusLink::ModbusLink(QObject* parent)
    : QObject(parent), timer_([this] { master_.onTimer(); }), master_(port_, timer_, ModbusStep)
{
  connect(&port_, &SerialModbusPort::bytesReceived, this, [this](const QByteArray& bytes) {
    master_.onBytesReceived(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                                          static_cast<std::size_t>(bytes.size())));
  });
  connect(&port_, &SerialModbusPort::failed, this,
          [this](const QString& message) { master_.onPortFailure(message.toStdString()); });
  master_.SetPortErrorHandler([this](const std::string& message) { emit portError(QString::fromStdString(message)); });
}

bool ModbusLink::waitUntilIdle(int guardMs)
{
  bool expired = false;
  QTimer guard; // also wakes the wait below when nothing else happens
  guard.setSingleShot(true);
  guard.setTimerType(Qt::PreciseTimer);
  connect(&guard, &QTimer::timeout, this, [&expired] { expired = true; });
  guard.start(guardMs);
  while (ModbusStep != 0 && !expired)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (ModbusStep == 0)
    return true;
  ModbusStep = 0;
  return false;
}

} // namespace parmix
