// The one place in the tests that spells the transmitters' register numbers: every other test, the
// chains and the emulator use the names, so a wrong number here is a wrong number everywhere.
#include "FakeTransmitter.h"

#include "device/ModbusRequest.h"
#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

TEST(TransmitterRegisters, BlocksSitWhereTheDeviceHoldsThem)
{
  struct Case {
    std::string name;
    RegisterBlock block;
    RegisterBlock expected;
  };
  // Each expectation is {first register, count}. Blocks nest: the PC range {5100, 6} holds range
  // begin 5102-5103, range end 5104-5105 and the auxiliary word 5106. The universal PC block
  // {5100, 11} extends this through the line resistance at 5109-5110. The fault blocks reuse the
  // low registers 0, 2 and 4 of the live values, and both the type-4 and the fault PC mode sit at
  // 102.
  const std::vector<Case> cases{
      {"live values", kLiveValues, {0, 4}},
      {"measured value", kMeasuredValue, {0, 2}},
      {"cold junction", kColdJunctionValue, {2, 2}},
      {"output percent", kOutputPercent, {12, 2}},
      {"status word", kStatusWord, {17, 1}},
      {"information word and PC mode", kInfoAndPcMode, {20, 3}},
      {"information word", kInfoWord, {20, 2}},
      {"PC mode", kPcMode, {22, 1}},
      {"PC mode, type 4", kPcModeType4, {102, 1}},
      {"simulation", kSimulation, {1000, 5}},
      {"simulation mode", kSimulationMode, {1000, 1}},
      {"simulated input", kSimulatedInput, {1001, 2}},
      {"simulated output", kSimulatedOutput, {1003, 2}},
      {"teach-in command", kTeachInCommand, {1100, 1}},
      {"identity", kIdentity, {3000, 2}},
      {"serial number and device text", kSerialAndText, {3002, 10}},
      {"serial number", kSerialNumber, {3002, 2}},
      {"device text", kDeviceText, {3004, 8}},
      {"firmware and auxiliary word", kFirmware, {3028, 2}},
      {"firmware", kFirmwareVersion, {3028, 1}},
      {"identification mark", kIdentifyMark, {5001, 1}},
      {"time stamp", kTimestamp, {5002, 2}},
      {"PC sensor", kPcSettings.sensor, {5100, 1}},
      {"PC connection", kPcSettings.connection, {5101, 1}},
      {"PC sensor and connection", kPcSettings.input, {5100, 2}},
      {"PC range", kPcSettings.range, {5100, 6}},
      {"PC range begin", kPcSettings.rangeBegin, {5102, 2}},
      {"PC range end", kPcSettings.rangeEnd, {5104, 2}},
      {"PC range auxiliary word", kPcSettings.rangeAux, {5106, 1}},
      {"PC block, Pt and thermocouple", kPcSettings.ptTcBlock, {5100, 7}},
      {"PC block, universal", kPcSettings.universalBlock, {5100, 11}},
      {"PC cold-junction temperature", kPcSettings.manTemp, {5107, 2}},
      {"PC line resistance", kPcSettings.ofs2Wire, {5109, 2}},
      {"PC cold junction and line resistance", kPcSettings.coldJunction, {5107, 4}},
      {"DIP sensor and connection", kDipSettings.input, {5120, 2}},
      {"DIP range", kDipSettings.range, {5120, 6}},
      {"DIP range begin", kDipSettings.rangeBegin, {5122, 2}},
      {"DIP range end", kDipSettings.rangeEnd, {5124, 2}},
      {"DIP block, Pt and thermocouple", kDipSettings.ptTcBlock, {5120, 7}},
      {"DIP block, universal", kDipSettings.universalBlock, {5120, 11}},
      {"DIP cold junction and line resistance", kDipSettings.coldJunction, {5127, 4}},
      {"tag", kTag, {5150, 8}},
      {"PC output", kPcSettings.output, {5200, 1}},
      {"output with adjustable range", kOutputWithRange, {5200, 5}},
      {"adjustable range", kOutputRange, {5201, 4}},
      {"adjustable range begin", kOutputRangeBegin, {5201, 2}},
      {"adjustable range end", kOutputRangeEnd, {5203, 2}},
      {"PC output auxiliary word and error", kPcSettings.outputAux, {5206, 2}},
      {"PC error behaviour", kPcSettings.errorMode, {5207, 1}},
      {"DIP output", kDipSettings.output, {5220, 1}},
      {"DIP output auxiliary word and error", kDipSettings.outputAux, {5226, 2}},
      {"DIP error behaviour", kDipSettings.errorMode, {5227, 1}},
      {"characteristic", kCharacteristic, {5300, 79}},
      {"teach-in end points", kTeachInEndPoints, {6024, 4}},
      {"teach-in first end", kTeachInFirstEnd, {6024, 2}},
      {"teach-in second end", kTeachInSecondEnd, {6026, 2}},
      {"finish of a write", kFinishWrite, {8212, 1}},
      {"fault values", kFaultValues, {0, 5}},
      {"fault primary value", kFaultPrimaryValue, {0, 2}},
      {"fault secondary value", kFaultSecondaryValue, {2, 2}},
      {"fault status word", kFaultStatusWord, {4, 1}},
      {"fault acknowledge", kFaultAcknowledge, {11, 1}},
      {"fault PC mode", kFaultPcMode, {102, 1}},
      {"fault primary unit", kFaultPrimaryUnit, {2000, 1}},
      {"fault configuration word", kFaultConfigurationWord, {2010, 1}},
  };
  // The case name goes into the message, so a failure names the block.
  for (const Case& c : cases)
    EXPECT_EQ(c.block, c.expected) << c.name;
  // The two fixed words checked alongside the blocks; kFinishWriteValue is the word the write
  // chain stores last.
  EXPECT_EQ(kIdentifyMarkValue, 0xFFFF);
  EXPECT_EQ(kFinishWriteValue, 0x0043);
}

TEST(TransmitterRegisters, RequestsOfABlockCarryItsNumbersAndTheFunctionCode)
{
  // The Modbus function codes: 3 reads holding registers, 6 writes one register, and 16 writes
  // several. An exception answer sets 0x80 in the function byte.
  EXPECT_EQ(kReadHoldingRegisters, 3);
  EXPECT_EQ(kWriteSingleRegister, 6);
  EXPECT_EQ(kWriteMultipleRegisters, 16);
  EXPECT_EQ(kExceptionBit, 0x80);

  // A read request's data is the start and the count, big-endian: 5100 = 0x13EC and 11 = 0x000B.
  EXPECT_EQ(ReadRegisters(kPcSettings.universalBlock), (ModbusRequest{3, {0x13, 0xEC, 0x00, 0x0B}}));
  // A single-register write sends the register, then the value: 8212 = 0x2014, then 0x0043.
  EXPECT_EQ(WriteRegister(kFinishWrite, kFinishWriteValue), (ModbusRequest{6, {0x20, 0x14, 0x00, 0x43}}));
  const std::vector<std::uint8_t> stamp{0, 0, 0, 30};
  // A multiple write adds a byte count after start and count: 5002 = 0x138A, 2 registers, 4 bytes,
  // then the data as given.
  EXPECT_EQ(WriteRegisters(kTimestamp, stamp), (ModbusRequest{16, {0x13, 0x8A, 0x00, 0x02, 0x04, 0, 0, 0, 30}}));
}
