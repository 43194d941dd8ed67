#include "LiveFixture.h"

using namespace parmix;

FakeTransmitter LiveTransmitter()
{
  FakeTransmitter d;
  for (std::uint16_t r : {0, 1, 2, 3, 12, 13, 17, 1000, 1001, 1002, 1003, 1004, 1100, 6024, 6025, 6026, 6027})
    d.Registers[r] = 0;
  d.Registers[5100] = 0; // Pt 100
  d.Registers[5101] = 1;
  d.SetSingle(5102, 0.0F);
  d.SetSingle(5104, 100.0F);
  d.Registers[5200] = 1; // 4 ... 20 mA
  d.SetSingle(5201, 2.0F);
  d.SetSingle(5203, 8.0F);
  d.Registers[5206] = 0;
  d.Registers[5207] = 4;
  d.Registers[5120] = 8; // potentiometer
  d.Registers[5121] = 3;
  d.SetSingle(5122, 0.0F);
  d.SetSingle(5124, 100.0F);
  d.Registers[5220] = 2; // 0 ... 10 V
  d.Registers[5226] = 0;
  d.Registers[5227] = 1;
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
  return static_cast<std::uint16_t>((request.Data[0] << 8) | request.Data[1]);
}
