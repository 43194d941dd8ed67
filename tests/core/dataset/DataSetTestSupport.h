/*
 * Provides byte-level file reading and writing, builders for the fixed-width string fields exactly
 * as stored, and Resealed for images changed after building. AfterLoad and TakeDeviceIdentity
 * split a record into what a load takes from the file and what stays from the device.
 * UnusualRecord is the starting record whose untouched fields show what a load or refusal left
 * alone. ScratchFolder gives each test a private folder in the system temp directory.
 */
#pragma once
// Shared pieces of the data-set tests: the records behind the golden files, image surgery,
// and a scratch folder per test.
#include "Crc16.h"
#include "DeviceParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace parmix::test {

using Bytes = std::vector<std::uint8_t>;

// PARMIX_TEST_DATA must be defined by the build as the data folder, or this does not compile.
inline std::filesystem::path GoldenPath(std::string_view name) { return std::filesystem::path(PARMIX_TEST_DATA) / name; }

inline Bytes ReadBytes(const std::filesystem::path& path)
{
  // Binary mode and stream-buffer iterators read every byte as stored, with no newline translation
  // or whitespace skipping.
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
  // Truncation matters: tests rewrite the same file name with shorter content and must not see
  // bytes left from before.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The string[15] as the file holds it: length byte, then exactly 15 bytes.
inline ShortString15 RawShortString(std::uint8_t length, std::string_view fifteenChars)
{
  // A wrong-sized literal is reported as a test failure and returns a default string, rather than
  // copying too few bytes or reading past the view.
  EXPECT_EQ(fifteenChars.size(), 15U);
  ShortString15 s;
  if (fifteenChars.size() != 15)
    return s;
  // The length is taken as given and need not match the text, so golden and odd records can store
  // bytes past the used length.
  s.Length = length;
  for (std::size_t i = 0; i < s.Chars.size(); ++i)
    s.Chars[i] = fifteenChars[i];
  return s;
}

inline std::array<char, 16> KlTextOf(std::string_view sixteenChars)
{
  EXPECT_EQ(sixteenChars.size(), 16U);
  // Zero-filled, so a wrong-sized argument yields an all-zero text after the reported failure.
  std::array<char, 16> text{};
  if (sixteenChars.size() != 16)
    return text;
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = sixteenChars[i];
  return text;
}

// Puts a fresh checksum over everything but the last two bytes.
inline Bytes Resealed(Bytes image)
{
  // CRC-16/ARC over all bytes but the last two, stored low byte first. The image must hold at
  // least two bytes.
  const std::uint16_t crc = Crc16Arc(std::span<const std::uint8_t>(image).first(image.size() - 2));
  image[image.size() - 2] = static_cast<std::uint8_t>(crc & 0xFF);
  image[image.size() - 1] = static_cast<std::uint8_t>(crc >> 8);
  return image;
}

// The records the golden files in tests/data were made from (make_golden_datasets.py spells the same
// values independently of the program's code).
inline TDeviceParams GoldenUniversal()
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.HdrCodeLow = 0x34;
  p.HdrCodeHigh = 0x12;
  // Length 6 makes "TT 101" the tag; the other nine bytes are past the used length and must still
  // survive a round trip.
  p.MessStelle = RawShortString(6, "TT 101rest-9byt");
  p.SpareLong2 = 0xDEADBEEF;
  p.SerialNo = 20261211;
  p.DeviceText = RawShortString(8, std::string_view("KV 73000\0\0\0\0\0\0\0", 15));
  p.Firmware = 0x0210;
  p.FirmwareAux = 0x1370;
  p.LoadStatus = 1;
  p.Sensor = 21;
  p.Anschluss = 1;
  p.MbAnfang = -50.0F;
  p.MbEnde = 150.5F;
  p.RangeAux = 250;
  p.ManTemp = 23.25F;
  p.Ofs2Wire = 1.5F;
  p.Kennlinie = 1;
  p.Ausgang = 9;
  p.OutputAux = 250;
  p.Fehler = 2;
  p.KlText = KlTextOf("Ni1000 custom   ");
  p.KlCode = 3;
  p.KlSignal = 1;
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {-200 + 50 * i, 18.5F + 20.25F * static_cast<float>(i)};
  p.OutAnfang = 4.0F;
  p.OutEnde = 20.0F;
  return p;
}

// An older universal file: no adjustable output range in it.
inline TDeviceParams GoldenUniversalOld()
{
  TDeviceParams p = DefaultParams(DeviceKind::Universal);
  p.HdrCodeLow = 0x01;
  p.HdrCodeHigh = 0x00;
  p.MessStelle = RawShortString(3, std::string_view("TIC\0\0\0\0\0\0\0\0\0\0\0\0", 15));
  p.SpareLong2 = 0;
  p.SerialNo = 1234;
  p.DeviceText = RawShortString(1, std::string_view(" \0\0\0\0\0\0\0\0\0\0\0\0\0\0", 15));
  p.Firmware = 0x0150;
  p.Sensor = 0;
  p.Anschluss = 2;
  p.MbAnfang = 0.0F;
  p.MbEnde = 100.0F;
  p.Ofs2Wire = 0.75F;
  p.Ausgang = 1;
  p.KlText = KlTextOf("Pt100           ");
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {-100 + 25 * i, 60.0F + 9.5F * static_cast<float>(i)};
  // These are the values a load of the older layout sets for the output range.
  p.OutAnfang = 0.0F;
  p.OutEnde = 10.0F;
  return p;
}

inline TDeviceParams GoldenPt()
{
  TDeviceParams p = DefaultParams(DeviceKind::Pt);
  p.HdrCodeLow = 0x02;
  p.HdrCodeHigh = 0x01;
  p.MessStelle = RawShortString(15, "PT-LINE-7 HALL2");
  p.SpareLong2 = 7;
  p.SerialNo = 0x12345678;
  // Bytes past the used length are 0xFF rather than zero.
  p.DeviceText = RawShortString(8, "KV 73200\xff\xff\xff\xff\xff\xff\xff");
  p.Firmware = 0x0103;
  p.FirmwareAux = 0x1370;
  p.Sensor = 9;
  p.Anschluss = 1;
  p.MbAnfang = -20.0F;
  p.MbEnde = 120.0F;
  p.Ausgang = 2;
  p.Fehler = 1;
  p.KlText = KlTextOf("Pt100           ");
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {-200 + 50 * i, 20.0F + 0.25F * static_cast<float>(i)};
  return p;
}

inline TDeviceParams GoldenTc()
{
  TDeviceParams p = DefaultParams(DeviceKind::Thermocouple);
  p.HdrCodeLow = 0x08;
  p.HdrCodeHigh = 0x02;
  // Control bytes follow the four-byte tag inside the stored 15.
  p.MessStelle = RawShortString(4, std::string_view("TC 7\x01\x02\x03\0\0\0\0\0\0\0\0", 15));
  p.SpareLong2 = 0x01020304;
  p.SerialNo = 99;
  p.DeviceText = RawShortString(8, std::string_view("KV 73800\0\0\0\0\0\0\0", 15));
  p.Firmware = 0x0101;
  p.FirmwareAux = 0x1370;
  p.Sensor = 3;
  p.Anschluss = 2;
  p.MbAnfang = 0.0F;
  p.MbEnde = 1200.0F;
  p.ManTemp = 25.5F;
  p.Kennlinie = 1;
  p.Ausgang = 3;
  p.KlText = KlTextOf(std::string_view("Typ K\0\0\0\0\0\0\0\0\0\0\0", 16));
  p.KlSignal = 1;
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {-270 + 80 * i, -6.5F + 2.75F * static_cast<float>(i)};
  return p;
}

// What a successful load makes of `before`: the file's configuration fields with the serial number
// and device text of the device they came from, PcMode 1 and LoadStatus 1; the kind bytes, firmware
// words and SpareLong2 stay.
inline TDeviceParams AfterLoad(TDeviceParams before, const TDeviceParams& file, DeviceKind kind)
{
  // Serial number and device text come from the file, together with all configuration fields.
  before.SerialNo = file.SerialNo;
  before.DeviceText = file.DeviceText;
  before.Sensor = file.Sensor;
  before.Anschluss = file.Anschluss;
  before.MbAnfang = file.MbAnfang;
  before.MbEnde = file.MbEnde;
  before.RangeAux = file.RangeAux;
  before.ManTemp = file.ManTemp;
  before.Ofs2Wire = file.Ofs2Wire;
  before.Kennlinie = file.Kennlinie;
  before.Ausgang = file.Ausgang;
  before.OutputAux = file.OutputAux;
  before.Fehler = file.Fehler;
  before.MessStelle = file.MessStelle;
  before.KlText = file.KlText;
  before.KlCode = file.KlCode;
  before.KlSignal = file.KlSignal;
  before.KlPunkte = file.KlPunkte;
  // Only the universal layout carries the output range, so Pt and thermocouple loads keep the
  // range from before.
  if (kind == DeviceKind::Universal) {
    before.OutAnfang = file.OutAnfang;
    before.OutEnde = file.OutEnde;
  }
  // Both are forced whatever the file holds: a file with LoadStatus 7 still yields 1.
  before.PcMode = 1;
  before.LoadStatus = 1;
  return before;
}

// Copies what a load does not take over, as a device read would have set it.
inline void TakeDeviceIdentity(TDeviceParams& to, const TDeviceParams& from)
{
  // Includes the type and variant, so a record rebuilt after loading writes the same header bytes
  // as the one it came from.
  to.HdrType = from.HdrType;
  to.HdrVariant = from.HdrVariant;
  to.HdrCodeLow = from.HdrCodeLow;
  to.HdrCodeHigh = from.HdrCodeHigh;
  to.SpareLong2 = from.SpareLong2;
  to.Firmware = from.Firmware;
  to.FirmwareAux = from.FirmwareAux;
}

// A record unlike every default and every golden record, for checking what a load leaves alone.
inline TDeviceParams UnusualRecord(DeviceKind kind)
{
  // Sets Info20, SpareLong and the Dip fields, which a load must leave as they are. LoadStatus 2
  // differs from both the 0 of a wrong-kind refusal and the 1 of a success, and PcMode 0 differs
  // from the 1 a load sets.
  TDeviceParams p = DefaultParams(kind);
  p.HdrCodeLow = 0xA5;
  p.HdrCodeHigh = 0x5A;
  p.MessStelle.assign("OLD TAG");
  p.Info20 = 0x11111111;
  p.SpareLong = 0xFFFFFFFF;
  p.SpareLong2 = 0x22222222;
  p.SerialNo = 424242;
  p.DeviceText.assign("OLD DEVICE");
  p.Firmware = 0x0222;
  p.FirmwareAux = 0x4444;
  p.LoadStatus = 2;
  p.Sensor = 77;
  p.MbAnfang = 11.0F;
  p.MbEnde = 22.0F;
  p.DipSensor = 5;
  p.DipMbEnde = 333.0F;
  p.DipFehler = 1;
  p.PcMode = 0;
  p.KlText = KlTextOf("unusual text....");
  p.KlPunkte[7] = {7, 7.0F};
  p.OutAnfang = 3.0F;
  p.OutEnde = 6.0F;
  return p;
}

// A fresh, empty folder for one test, removed afterwards.
class ScratchFolder : public ::testing::Test {
protected:
  // The folder name joins the suite and test names, with every non-alphanumeric character made an
  // underscore, and adds the process id. A leftover from an earlier run with the same name is
  // removed before the folder is created.
  void SetUp() override
  {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("parmix-dataset-") + info->test_suite_name() + "-" + info->name();
    std::replace_if(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
    folder_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override
  {
    // Owner permissions are restored first, so a test that removed them still gets its folder
    // deleted. The error_code overloads keep teardown from throwing.
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::filesystem::path& folder() const { return folder_; }
  // File names only, sorted, so comparisons do not depend on directory iteration order.
  std::vector<std::string> FolderEntries() const
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

private:
  std::filesystem::path folder_;
};

} // namespace parmix::test
