#pragma once
// A universal transmitter on the fake line with the registers the live windows read, and the chain
// runner for their steps.
#include "FakeTransmitter.h"

#include "device/Identity.h"

// Universal transmitter, firmware 0x0210, PC settings: Pt 100 0 … 100 °C, 4 … 20 mA, error mode 4,
// adjustable range 2 … 8; DIP block: potentiometer 0 … 100 %, 0 … 10 V, error mode 1.
FakeTransmitter LiveTransmitter();

parmix::DeviceIdentity UniversalIdentity(std::uint8_t pcMode = 1, std::uint16_t firmware = 0x0210);

// The request's start register (reads, single and multiple writes).
std::uint16_t RequestRegister(const parmix::ModbusRequest& request);
