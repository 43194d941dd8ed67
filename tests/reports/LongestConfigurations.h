#pragma once
// The configurations with the most settings rows of each kind: a serial number and firmware, the
// 2-wire line resistance or the manual cold junction, an adjustable output, the characteristic,
// and a universal transmitter on its DIP switches; each with the longest provenance of its origin
// (a device read, a file with a long name, or a new record).
#include "ProtocolFixture.h"

#include <string>
#include <vector>

namespace parmix::test {

struct NamedConfiguration {
  std::string Name;
  DeviceKind Kind;
  TDeviceParams Params;
  ConfigurationOrigin Origin;
};

inline ConfigurationOrigin DeviceOrigin(const TDeviceParams& read) { return OriginOfDeviceRead(read, {31, 12, 2013, 23, 59}); }

inline ConfigurationOrigin LongFileOrigin()
{
  ConfigurationOrigin origin;
  origin.From = ConfigurationOrigin::Source::File;
  origin.FileName = "Anlage Nord Kesselhaus 3 Messstelle TT-101 Stand 2013-12-31.dat";
  return origin;
}

inline std::vector<NamedConfiguration> LongestConfigurations()
{
  std::vector<NamedConfiguration> list;
  TDeviceParams twoWire = UniversalRecord();
  twoWire.Sensor = 0; // Pt 100
  twoWire.Anschluss = 2;
  twoWire.Ofs2Wire = 1.25F;
  twoWire.Ausgang = 8; // voltage, adjustable
  twoWire.OutAnfang = 1;
  twoWire.OutEnde = 9;
  list.push_back({"universal 2-wire, adjustable voltage", DeviceKind::Universal, twoWire, DeviceOrigin(twoWire)});

  TDeviceParams manual = UniversalRecord();
  manual.Sensor = 4; // thermocouple K
  manual.Anschluss = 3;
  manual.ManTemp = 22.5F;
  manual.MbEnde = 1000;
  manual.Ausgang = 9; // current, adjustable
  manual.OutAnfang = 4;
  manual.OutEnde = 20;
  list.push_back({"universal manual cold junction, adjustable current", DeviceKind::Universal, manual, LongFileOrigin()});

  TDeviceParams characteristic = CharacteristicRecord(21, false);
  characteristic.Ausgang = 8;
  characteristic.OutAnfang = 0;
  characteristic.OutEnde = 10;
  list.push_back({"universal characteristic", DeviceKind::Universal, characteristic, LongFileOrigin()});

  TDeviceParams dip = twoWire;
  dip.PcMode = 0;
  dip.DipSensor = 0;
  dip.DipAnschluss = 2;
  list.push_back({"universal on DIP switches", DeviceKind::Universal, dip, DeviceOrigin(dip)});

  TDeviceParams pt = DefaultParams(DeviceKind::Pt);
  pt.MessStelle.assign("TT-102");
  pt.SerialNo = 4712;
  pt.Firmware = 0x0105;
  pt.Anschluss = 2;
  list.push_back({"Pt", DeviceKind::Pt, pt, {}});

  TDeviceParams tc = DefaultParams(DeviceKind::Thermocouple);
  tc.MessStelle.assign("TT-103");
  tc.SerialNo = 4713;
  tc.Firmware = 0x0105;
  list.push_back({"thermocouple", DeviceKind::Thermocouple, tc, DeviceOrigin(tc)});
  return list;
}

} // namespace parmix::test
