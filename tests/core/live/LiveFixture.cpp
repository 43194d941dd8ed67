/*
 * Builds the simulated transmitter, identity and request helper the live tests share. The device
 * has cleared live and teach-in registers and filled PC and DIP configuration blocks, so a setup
 * that reads either block finds known values.
 */
#include "LiveFixture.h"

using namespace parmix;

FakeTransmitter LiveTransmitter()
{
  FakeTransmitter d;
  // Clears the blocks that polls and teach-in read, so the tests start from a known state and set
  // only the registers they check.
  for (const RegisterBlock block : {kLiveValues, kOutputPercent, kStatusWord, kSimulation, kTeachInCommand, kTeachInEndPoints})
    d.Clear(block);
  d.Word(kPcSettings.sensor) = 0; // Pt 100
  d.Word(kPcSettings.connection) = 1;
  d.SetSingle(kPcSettings.rangeBegin, 0.0F);
  d.SetSingle(kPcSettings.rangeEnd, 100.0F);
  d.Word(kPcSettings.output) = 1; // 4 ... 20 mA
  // These limits, 2 to 8, are what a setup with output range yields as OutputLimits.
  d.SetSingle(kOutputRangeBegin, 2.0F);
  d.SetSingle(kOutputRangeEnd, 8.0F);
  d.Clear(kPcSettings.outputAux);
  d.Word(kPcSettings.errorMode) = 4;
  d.Word(kDipSettings.sensor) = 8; // potentiometer
  d.Word(kDipSettings.connection) = 3;
  d.SetSingle(kDipSettings.rangeBegin, 0.0F);
  d.SetSingle(kDipSettings.rangeEnd, 100.0F);
  d.Word(kDipSettings.output) = 2; // 0 ... 10 V
  d.Clear(kDipSettings.outputAux);
  d.Word(kDipSettings.errorMode) = 1;
  return d;
}

DeviceIdentity UniversalIdentity(std::uint8_t pcMode, std::uint16_t firmware)
{
  DeviceIdentity id;
  id.DeviceType = 2;
  id.DeviceVariant = 0;
  id.DeviceCodeHigh = 0;
  id.FirmwareVersion = firmware;
  id.DevicePcMode = pcMode;
  return id;
}

std::uint16_t RequestRegister(const ModbusRequest& request)
{
  // Request bytes 0 and 1 hold the start register high byte first, as in Modbus. Bytes 0x01, 0x2C
  // give 300.
  return static_cast<std::uint16_t>((request.Data[0] << 8) | request.Data[1]);
}
