// The emulated transmitter lives when it serves: the in-process port takes its time from the
// link's clock, answers with drifting values, status conditions from its options, and obeys the
// simulation mode written to it; the command line switches the conditions on.
#include "EmulatedPort.h"
#include "EmulatorOptions.h"
#include "LiveValues.h"
#include "ModbusSlave.h"

#include "device/TransmitterRegisters.h"
#include "modbus/FunctionCodes.h"
#include "modbus/ManualClock.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

using namespace parmix;
using namespace parmix::emulator;

namespace {

// The in-process device on a manual clock, asked one request at a time.
struct ServedDevice {
  explicit ServedDevice(EmulatorOptions options) : port(clock, std::move(options))
  {
    port.setReceiveHandler([this](std::span<const std::uint8_t> bytes) { received.insert(received.end(), bytes.begin(), bytes.end()); });
    EXPECT_TRUE(port.open(EmulatedPort::kDefaultName));
  }

  std::vector<std::uint8_t> Ask(std::vector<std::uint8_t> request)
  {
    AppendCrc(request);
    received.clear();
    port.write(request);
    clock.advanceMs(50);
    return received;
  }
  // The answer to the read of the block: address, function, byte count, the registers, the CRC.
  std::vector<std::uint8_t> ReadBlock(RegisterBlock block)
  {
    const std::vector<std::uint8_t> answer =
        Ask({kSlaveAddress, kReadHoldingRegisters, static_cast<std::uint8_t>(block.first >> 8), static_cast<std::uint8_t>(block.first),
             static_cast<std::uint8_t>(block.count >> 8), static_cast<std::uint8_t>(block.count)});
    EXPECT_EQ(answer.size(), 5U + 2U * block.count);
    return answer.size() == 5U + 2U * block.count ? answer : std::vector<std::uint8_t>{};
  }
  // A one-register block.
  std::uint16_t Read(RegisterBlock word)
  {
    const std::vector<std::uint8_t> answer = ReadBlock(word);
    return answer.empty() ? 0 : static_cast<std::uint16_t>((answer[3] << 8) | answer[4]);
  }
  // A single in a two-register block.
  float ReadSingle(RegisterBlock single)
  {
    const std::vector<std::uint8_t> answer = ReadBlock(single);
    if (answer.empty())
      return 0.0F;
    return std::bit_cast<float>(static_cast<std::uint32_t>((answer[3] << 24) | (answer[4] << 16) | (answer[5] << 8) | answer[6]));
  }
  void WriteRegister(RegisterBlock word, std::uint16_t value)
  {
    Ask({kSlaveAddress, kWriteSingleRegister, static_cast<std::uint8_t>(word.first >> 8), static_cast<std::uint8_t>(word.first),
         static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
  }

  ManualClock clock;
  EmulatedPort port;
  std::vector<std::uint8_t> received;
};

EmulatorOptions Universal()
{
  EmulatorOptions options;
  options.kind = DeviceKind::Universal; // Pt 100, 0 ... 100 °C, 4 ... 20 mA
  return options;
}

TEST(EmulatorLiving, MeasuredValueMovesWithTheClockInsideTheRange)
{
  ServedDevice device(Universal());
  const float first = device.ReadSingle(kMeasuredValue);
  device.clock.advanceMs(20000);
  const float later = device.ReadSingle(kMeasuredValue);
  EXPECT_NE(first, later);
  for (const float value : {first, later}) {
    EXPECT_GE(value, 0.0F);
    EXPECT_LE(value, 100.0F);
  }
  // The output follows the transfer function: 0 ... 100 °C onto 0 ... 100 %.
  EXPECT_NEAR(device.ReadSingle(kOutputPercent), device.ReadSingle(kMeasuredValue), 1.0F);
  EXPECT_EQ(device.Read(kStatusWord), 0x0000);
}

TEST(EmulatorLiving, StatusConditionsFromTheOptions)
{
  EmulatorOptions options = Universal();
  options.conditions = {LiveCondition::SensorBreak};
  ServedDevice device(options);
  EXPECT_EQ(device.Read(kStatusWord), 0x4002); // sensor break, output at its error level
}

TEST(EmulatorLiving, SweepStartsWhenItsModeIsWritten)
{
  ServedDevice device(Universal());
  device.clock.advanceMs(3000);
  device.WriteRegister(kSimulationMode, 4);
  device.clock.advanceMs(5000 - 50);
  EXPECT_NEAR(device.ReadSingle(kOutputPercent), CommissioningSweepPercent(std::chrono::milliseconds(5000)), 1.0F);
  device.WriteRegister(kSimulationMode, 0);
}

TEST(EmulatorLiving, StillDeviceKeepsItsLiveRegistersAsWritten)
{
  EmulatorOptions options = Universal();
  options.live = false;
  ServedDevice device(options);
  device.port.registers().setSingle(kMeasuredValue, 42.5F);
  device.clock.advanceMs(10000);
  EXPECT_FLOAT_EQ(device.ReadSingle(kMeasuredValue), 42.5F);
}

struct ArgumentCase {
  std::vector<std::string> args;
  std::vector<LiveCondition> conditions;
  bool live;
  const char* error; // empty: accepted
};

TEST(EmulatorLiving, ConditionsAndStillFromTheCommandLine)
{
  const ArgumentCase cases[] = {
      {{"--condition", "out-of-range"}, {LiveCondition::OutOfRange}, true, ""},
      {{"--fault", "sensor-break", "--fault", "silent@2"}, {LiveCondition::SensorBreak}, true, ""},
      {{"--condition", "device-fault", "--condition", "range-fault"}, {LiveCondition::DeviceFault, LiveCondition::RangeFault}, true, ""},
      {{"--still"}, {}, false, ""},
      {{"--condition", "smoke"}, {}, true, "--condition must be out-of-range"},
      {{"--condition"}, {}, true, "--condition needs a value"},
  };
  for (const ArgumentCase& c : cases) {
    std::string error;
    const auto parsed = ParseEmulatorArguments(c.args, error);
    if (*c.error != '\0') {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(error.rfind(c.error, 0), 0U) << error;
      continue;
    }
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->options.conditions, c.conditions);
    EXPECT_EQ(parsed->options.live, c.live);
  }
}

} // namespace
