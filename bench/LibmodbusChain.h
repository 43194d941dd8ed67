#pragma once
// The same whole transfers as the program's, with libmodbus as the Modbus master: the identity read
// and the kind's read or write chain, request for request, so the two masters can be timed on the
// same device.
#include "DeviceKind.h"
#include "DeviceParams.h"
#include "device/Identity.h"

#include <string>

// False when libmodbus cannot open the port or a request fails.
bool LibmodbusDetect(const std::string& port, parmix::DeviceIdentity& identity); // the identity read alone
bool LibmodbusRead(const std::string& port, parmix::DeviceKind kind);
bool LibmodbusWrite(const std::string& port, parmix::DeviceKind kind, const parmix::TDeviceParams& params);
