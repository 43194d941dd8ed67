/*
 * Assembles the link: Qt's clock unless one is handed in, the serial port behind a router, the
 * master driven by the clock's timer, and the session over the master; port errors and busy
 * changes leave as Qt signals.
 */
#include "ModbusLink.h"

#include "session/PortErrorMessage.h"
#include "QtLinkClock.h"
#include "SerialModbusPort.h"

namespace parmix {

ModbusLink::ModbusLink(QObject* parent, LinkClock* clock)
    : QObject(parent), ownClock_(clock == nullptr ? std::make_unique<QtLinkClock>() : nullptr),
      clock_(clock == nullptr ? ownClock_.get() : clock), serial_(std::make_unique<SerialModbusPort>()),
      router_(std::make_unique<PortRouter>(*serial_))
{
  timer_ = clock_->createTimer([this] { master_->onTimer(); });
  master_ = std::make_unique<ModbusMaster>(*router_, *timer_, publishedStep_);
  session_ = std::make_unique<DeviceSession>(*master_, *clock_, publishedStep_);
  master_->SetPortErrorHandler([this](const LinkError& error) { emit portError(QString::fromStdString(PortErrorMessage(error))); });
  session_->SetBusyChangedHandler([this](bool busy) { emit busyChanged(busy); });
}

ModbusLink::~ModbusLink()
{
  // The session goes first, then the port is closed while the master still exists.
  session_.reset();
  master_->ClosePort();
}

} // namespace parmix
