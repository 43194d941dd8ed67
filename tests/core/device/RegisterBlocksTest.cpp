/*
 * Checks the byte layout of the characteristic block encoded from TDeviceParams and its decoding
 * back, and the zero-stop and trimming rules of the tag and device-text fields.
 */
#include "device/BigEndian.h"
#include "device/RegisterBlocks.h"
#include "device/TransmitterRegisters.h"

#include <gtest/gtest.h>

#include <string>

using namespace parmix;

TEST(RegisterBlocks, CharacteristicBlockLayout)
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.KlCode = 3;
  p.KlSignal = 1;
  const std::vector<std::uint8_t> block = EncodeCharacteristicBlock(p);
  ASSERT_EQ(block.size(), 2U * kCharacteristic.count);
  // Bytes 0 to 15 are the sensor name padded with blanks. Byte 17 is KlCode and byte 19 KlSignal,
  // end markers sit at 20 and 152, and the first point begins at 26.
  EXPECT_EQ(std::string(block.begin(), block.begin() + 16), "Pt100           ");
  EXPECT_EQ(block[16], 0);
  EXPECT_EQ(block[17], 3);
  EXPECT_EQ(block[19], 1);
  EXPECT_TRUE(std::equal(kKlEndMarker.begin(), kKlEndMarker.end(), block.begin() + 20));
  EXPECT_TRUE(std::equal(kKlEndMarker.begin(), kKlEndMarker.end(), block.begin() + 152));
  EXPECT_EQ(block[26], 0xFF); // X = -200 goes as FF 38
  EXPECT_EQ(block[27], 0x38);
  EXPECT_EQ(GetF32(block.data() + 28), 18.5F);

  TDeviceParams back = DefaultParams(DeviceKind::Universal);
  back.KlPunkte[3] = {1, 1.0F};
  // Decoding overwrites the disturbed point 3, so the points match the encoded ones again.
  DecodeCharacteristicBlock(block.data(), back);
  EXPECT_EQ(back.KlPunkte, p.KlPunkte);
  EXPECT_EQ(back.KlCode, 3);
}

TEST(RegisterBlocks, TagAndDeviceTextStopAtZeroAndTrim)
{
  const std::uint8_t tag[] = {1, ' ', 'A', 'B', ' ', 0, 'C'};
  EXPECT_EQ(DecodeTag(tag, sizeof tag).text(), "AB");
  const std::uint8_t full[16] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  // A full field with no zero keeps only its first 15 characters; the 'f' in the sixteenth byte is
  // dropped.
  EXPECT_EQ(DecodeTag(full, 16).text(), "0123456789abcde");
  EXPECT_EQ(DecodeDeviceText(full, 16).text(), "0123456789abcde");
  const std::uint8_t blanks[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  EXPECT_EQ(DecodeTag(blanks, 16).Length, 0);
}
