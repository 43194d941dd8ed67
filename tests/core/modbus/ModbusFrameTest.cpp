/*
 * Tests the Modbus request-frame builder, the register-data encoders and the response check.
 * Request frames are laid out as address, function, data, then the CRC low byte first. Register
 * values go high byte first. CheckResponseFrame returns a bit set of flags, where 0 means a good,
 * matching answer.
 */
#include "modbus/ModbusFrame.h"

#include "Crc16.h"
#include "device/TransmitterRegisters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace parmix;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the span into a vector so EXPECT_EQ can compare contents and print both sides on failure.
Bytes ToBytes(std::span<const std::uint8_t> s) { return Bytes(s.begin(), s.end()); }

// Appends the Modbus CRC in the same low-then-high order the builder uses, so the test frames pass
// or fail the check only through the bytes a case changes.
Bytes WithCrc(Bytes frame)
{
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
  return frame;
}

} // namespace

TEST(ModbusRequestFrame, AddressFunctionDataThenCrcLowHigh)
{
  const std::array<std::uint8_t, 4> data{0x00, 0x00, 0x00, 0x01};
  const auto frame = BuildRequestFrame(0x01, kReadHoldingRegisters, data);
  ASSERT_TRUE(frame);
  // The last two bytes, 0x84 0x0A, are the CRC, low byte first.
  EXPECT_EQ(ToBytes(frame->view()), (Bytes{0x01, kReadHoldingRegisters, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A}));
}

TEST(ModbusRequestFrame, HoldsAtMost253DataBytes)
{
  const Bytes data(253, 0x5A);
  const auto longest = BuildRequestFrame(68, kWriteMultipleRegisters, data);
  ASSERT_TRUE(longest);
  // 253 data bytes plus address, function and two CRC bytes give 257.
  EXPECT_EQ(longest->Length, 257);
  // A built request has the same address, function and a valid CRC, so the response check accepts
  // it with no flags.
  EXPECT_EQ(CheckResponseFrame(longest->view(), 68, kWriteMultipleRegisters), 0);
  // One data byte more is refused, and the result converts to false.
  EXPECT_FALSE(BuildRequestFrame(68, kWriteMultipleRegisters, Bytes(254, 0x5A)));
  const auto empty = BuildRequestFrame(68, kReadHoldingRegisters, {});
  ASSERT_TRUE(empty);
  // With no data, only address, function and CRC remain: 4 bytes.
  EXPECT_EQ(empty->Length, 4);
}

// The bytes on the wire are spelled out here: 3000 is 0x0BB8, 5001 is 0x1389, 5100 is 0x13EC and
// 5150 is 0x141E.
TEST(ModbusRequestData, RegistersGoHighByteFirst)
{
  EXPECT_EQ(ToBytes(ReadHoldingRegistersData(kIdentity.first, kIdentity.count)), (Bytes{0x0B, 0xB8, 0x00, 0x02}));
  EXPECT_EQ(ToBytes(WriteSingleRegisterData(kIdentifyMark.first, kIdentifyMarkValue)), (Bytes{0x13, 0x89, 0xFF, 0xFF}));
  const std::vector<std::uint16_t> values{0x0102, 0xA0B0};
  EXPECT_EQ(WriteMultipleRegistersData(kPcSettings.input.first, values),
            (Bytes{0x13, 0xEC, 0x00, 0x02, 0x04, 0x01, 0x02, 0xA0, 0xB0}));
  const Bytes text{'a', 'b', 'c'};
  // Three text bytes are padded with 0x00 to fill two whole registers, so the byte count is 4.
  EXPECT_EQ(WriteMultipleRegisterBytesData(kTag.first, text),
            (Bytes{0x14, 0x1E, 0x00, 0x02, 0x04, 'a', 'b', 'c', 0x00}));
}

TEST(ModbusResponse, RegisterReadsHighByteFirst)
{
  const Bytes frame = WithCrc({68, kReadHoldingRegisters, 4, 0x00, 0x02, 0x01, 0x20});
  // Register 0 is read from the two bytes after address, function and byte count.
  EXPECT_EQ(ResponseRegister(frame.data(), 0), 0x0002);
  EXPECT_EQ(ResponseRegister(frame.data(), 1), 0x0120);
}

TEST(ModbusResponse, FlagsOfReceivedFrames)
{
  struct Case { std::string name; Bytes frame; int flags; };
  constexpr std::uint8_t kRead = kReadHoldingRegisters;
  constexpr std::uint8_t kReadException = kReadHoldingRegisters | kExceptionBit;
  Bytes corrupted = WithCrc({68, kRead, 2, 0x12, 0x34});
  corrupted[3] ^= 0x01;
  Bytes crcSwapped = WithCrc({68, kRead, 2, 0x12, 0x34});
  // Swapping the CRC bytes leaves the right value in the wrong order, which must still fail.
  std::swap(crcSwapped[5], crcSwapped[6]);
  const auto mark = WriteSingleRegisterData(kIdentifyMark.first, kIdentifyMarkValue);
  Bytes markEcho{68, kWriteSingleRegister};
  markEcho.insert(markEcho.end(), mark.begin(), mark.end());
  // A CRC error is reported alone, hiding any address or function mismatch. Anything under 4 bytes
  // counts as a CRC error. An exception to another function is flagged only as the wrong function.
  const std::vector<Case> cases{
      {"good answer", WithCrc({68, kRead, 2, 0x12, 0x34}), 0},
      {"shortest good frame", WithCrc({68, kRead}), 0},
      {"foreign address", WithCrc({17, kRead, 2, 0x12, 0x34}), mfWrongAddress},
      {"other function", WithCrc(markEcho), mfWrongFunction},
      {"exception", WithCrc({68, kReadException, 0x02}), mfException},
      {"exception of another function", WithCrc({68, kWriteSingleRegister | kExceptionBit, 0x02}), mfWrongFunction},
      {"foreign exception", WithCrc({17, kReadException, 0x02}), mfWrongAddress | mfException},
      {"data bit flipped", corrupted, mfCrcError},
      {"CRC high byte first", crcSwapped, mfCrcError},
      {"foreign address and bad CRC", {17, kWriteSingleRegister, 0, 0}, mfCrcError},
      {"nothing", {}, mfCrcError},
      {"one byte", {68}, mfCrcError},
      {"two bytes", {0xFF, 0xFF}, mfCrcError}, // CRC of nothing would be FFFF
      {"three bytes", {68, kReadException, 0x02}, mfCrcError},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckResponseFrame(c.frame, 68, kRead), c.flags) << c.name;
}
