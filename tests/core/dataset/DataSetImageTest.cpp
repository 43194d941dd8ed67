/*
 * Tests that a data-set image survives being loaded and saved again byte for byte, that its header
 * holds the record's kind, codes, serial and firmware, and that a load takes over only the
 * configuration fields. It also checks that each refused image gives exactly one status and alters
 * nothing but LoadStatus, and that every status maps to its message. The image bytes come from
 * BuildDataSetImage and are read back with ApplyDataSetImage. The support header supplies the
 * golden and unusual records and the image surgery (With, WithLengthField, Resealed).
 */
#include "DataSetTestSupport.h"
#include "dataset/DataSetFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <ostream>
#include <utility>

using namespace parmix;
using namespace parmix::test;
using namespace std::string_view_literals;

namespace {

// The three kinds every kind-wide test covers: the round-trip suite is instantiated over them and
// the apply test loops over them.
const DeviceKind kAllKinds[] = {DeviceKind::Universal, DeviceKind::Pt, DeviceKind::Thermocouple};

// Every stored field at a value no default has, floats included whose bits a careless conversion
// would change: NaN payloads, negative zero, a denormal. Length bytes above 15 and the bytes after
// the used length must come back as they were.
TDeviceParams OddRecord(DeviceKind kind)
{
  // Starting from the defaults of the kind keeps any field not set below at its default value.
  TDeviceParams p = DefaultParams(kind);
  p.HdrCodeLow = 0x81;
  p.HdrCodeHigh = 0xFE;
  // A length of 200 is more than the 15 stored bytes, so the image must carry the length byte as
  // is and must not clamp it.
  p.MessStelle = RawShortString(200, "ab\x01\xff junk after"sv);
  p.SpareLong2 = 0x80000001;
  p.SerialNo = 0xFFFFFFFE;
  // Length 0 with 15 non-zero bytes checks that the bytes past the used length are written and
  // read back too.
  p.DeviceText = RawShortString(0, "\x7f\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d"sv);
  p.Firmware = 0x0301;
  p.FirmwareAux = 0xBEEF;
  p.LoadStatus = 1;
  p.Sensor = 0xFF;
  p.Anschluss = 0x80;
  p.MbAnfang = std::bit_cast<float>(0x7FC12345U); // quiet NaN with payload
  p.MbEnde = -0.0F;
  p.RangeAux = 0xFFFF;
  p.ManTemp = std::numeric_limits<float>::denorm_min();
  p.Ofs2Wire = -std::numeric_limits<float>::infinity();
  p.Kennlinie = 0xEE;
  p.Ausgang = 0xDD;
  p.OutputAux = 0x1234;
  p.Fehler = 0xCC;
  p.KlText = KlTextOf("\xff\x00\x01 sixteen byt\x7f"sv);
  p.KlCode = 0xBB;
  p.KlSignal = 0xAA;
  // Each point gets its own integer and float bit pattern, because both are offset by i, so a
  // shifted or swapped point would change the image.
  for (int i = 0; i < kKlPunkteCount; ++i)
    p.KlPunkte[static_cast<std::size_t>(i)] = {std::numeric_limits<std::int32_t>::min() + i * 0x01010101,
                                               std::bit_cast<float>(0xFF800001U + static_cast<std::uint32_t>(i))};
  p.OutAnfang = std::bit_cast<float>(0xFFC00000U);
  p.OutEnde = 3.4028235e38F;
  return p;
}

// Parameterized over DeviceKind so each layout gets the same round-trip and header checks.
class DataSetRoundTrip : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(DataSetRoundTrip, LoadingAnImageAndSavingItAgainGivesTheSameBytes)
{
  const DeviceKind kind = GetParam();
  const TDeviceParams source = OddRecord(kind);
  // The image is the kind's payload plus the frame bytes; the frame holds the version, the two
  // length bytes and the two checksum bytes.
  const Bytes image = BuildDataSetImage(source, kind);
  ASSERT_EQ(image.size(), DataSetPayloadLength(kind) + kDataSetFrameBytes);

  // A load does not take over the kind bytes, codes, firmware words or SpareLong2. Copying them
  // from the source first lets the rebuilt image match, because otherwise the header and firmware
  // bytes would come from the defaults.
  TDeviceParams loaded = DefaultParams(kind);
  TakeDeviceIdentity(loaded, source);
  ASSERT_EQ(ApplyDataSetImage(image, kind, loaded), DataSetStatus::Ok);
  EXPECT_EQ(BuildDataSetImage(loaded, kind), image);
}

TEST_P(DataSetRoundTrip, FileHoldsTheRecordsHeaderSerialAndFirmwareAtSaveTime)
{
  const DeviceKind kind = GetParam();
  TDeviceParams source = OddRecord(kind);
  // Set to 0, unlike OddRecord's 1, so byte 51 shows the value held at save time.
  source.LoadStatus = 0;
  const Bytes image = BuildDataSetImage(source, kind);
  EXPECT_EQ(image[0], 1);
  // The length field is little-endian in bytes 1 and 2.
  EXPECT_EQ(image[1] | (image[2] << 8), static_cast<int>(DataSetPayloadLength(kind)));
  EXPECT_EQ(image[3], source.HdrType);
  EXPECT_EQ(image[4], source.HdrVariant);
  EXPECT_EQ(image[5], 0x81);
  EXPECT_EQ(image[6], 0xFE);
  // The serial 0xFFFFFFFE is stored low byte first in bytes 27 to 30, so bytes 27 to 29 give
  // 0xFFFFFE and byte 30 gives 0xFF.
  EXPECT_EQ(image[27] | (image[28] << 8) | (image[29] << 16), 0xFFFFFE);
  EXPECT_EQ(image[30], 0xFF);
  // Firmware 0x0301 is stored low byte first: 0x01 at 47, then 0x03 at 48.
  EXPECT_EQ(image[47], 0x01);
  EXPECT_EQ(image[48], 0x03);
  EXPECT_EQ(image[51], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataSetRoundTrip, ::testing::ValuesIn(kAllKinds));

// A successful load takes over the configuration with the serial number and device text it came
// with, and leaves the kind bytes, firmware words, SpareLong2, the DIP block and Info20/SpareLong of
// the record as they were.
TEST(DataSetApply, TakesTheConfigurationAndKeepsTheDeviceFields)
{
  for (DeviceKind kind : kAllKinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    TDeviceParams file = kind == DeviceKind::Universal ? GoldenUniversal()
                         : kind == DeviceKind::Pt     ? GoldenPt()
                                                      : GoldenTc();
    // The file's LoadStatus of 7 must not carry over, because AfterLoad expects 1 after any
    // successful load.
    file.LoadStatus = 7;
    // Every field of this record differs from the defaults and the golden records, so any field
    // the load wrongly touches shows in the comparison.
    const TDeviceParams before = UnusualRecord(kind);
    TDeviceParams params = before;
    ASSERT_EQ(ApplyDataSetImage(BuildDataSetImage(file, kind), kind, params), DataSetStatus::Ok);
    EXPECT_EQ(params, AfterLoad(before, file, kind));
  }
}

TEST(DataSetApply, OlderUniversalFileStartsTheAdjustableOutputAtZeroToTen)
{
  // The 265-byte layout with the universal kind bytes of the record.
  const Bytes image = BuildDataSetImage(GoldenUniversal(), DeviceKind::Pt);
  // Building with the Pt kind gives the shorter layout. The header still holds the universal type
  // and variant from GoldenUniversal.
  ASSERT_EQ(image.size(), 265U);
  TDeviceParams params = UnusualRecord(DeviceKind::Universal);
  ASSERT_EQ(ApplyDataSetImage(image, DeviceKind::Universal, params), DataSetStatus::Ok);
  // The older layout has no output range, so the load sets 0 and 10 and does not keep
  // UnusualRecord's 3 and 6.
  EXPECT_EQ(params.OutAnfang, 0.0F);
  EXPECT_EQ(params.OutEnde, 10.0F);
  EXPECT_EQ(params.KlPunkte, GoldenUniversal().KlPunkte);
}

// ---- Refused images: exactly one status each, and nothing but LoadStatus changes. ----

Bytes Universal() { return BuildDataSetImage(GoldenUniversal(), DeviceKind::Universal); }
Bytes Pt() { return BuildDataSetImage(GoldenPt(), DeviceKind::Pt); }
Bytes Tc() { return BuildDataSetImage(GoldenTc(), DeviceKind::Thermocouple); }

// Changes one byte without resealing, so unless the result goes through Resealed the checksum no
// longer fits.
Bytes With(Bytes image, std::size_t offset, std::uint8_t value)
{
  image[offset] = value;
  return image;
}

// Little-endian: 268 is 0x010C and gives 0x0C in byte 1 and 0x01 in byte 2, as the ThreeBytes row
// spells out.
Bytes WithLengthField(Bytes image, std::uint16_t length)
{
  image[1] = static_cast<std::uint8_t>(length & 0xFF);
  image[2] = static_cast<std::uint8_t>(length >> 8);
  return image;
}

// A well-sealed version-1 image of a layout nobody writes: length field 100, 105 bytes.
Bytes UnknownLayout(std::uint8_t variant)
{
  // Version 1 and type byte 2 with a consistent length and checksum, so only the layout check can
  // refuse it. 100 payload bytes plus the five frame bytes make 105.
  Bytes image(105, 0);
  image[0] = 1;
  image[3] = 2;
  image[4] = variant;
  return Resealed(WithLengthField(image, 100));
}

// One refused image: the kind that reads it, a builder for the image and the one status expected.
struct RefusedCase {
  const char* Name;
  DeviceKind Reader;
  // A builder rather than bytes, so each case makes a fresh image from the golden records when the
  // test runs.
  std::function<Bytes()> Image;
  DataSetStatus Expected;
};

// gtest prints a failing parameter through this overload, so failures show the row name and not
// the raw struct.
void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.Name; }

// The rows imply the order of checks. Version2BadChecksum is Corrupt, so the checksum is checked
// before the version. Version2OfAnotherKind is VersionUnsupported, so the version is checked
// before the kind. The length rows are Corrupt whether the field disagrees with the byte count or
// matches no known layout.
const RefusedCase kRefusedCases[] = {
    {"Empty", DeviceKind::Universal, [] { return Bytes{}; }, DataSetStatus::Corrupt},
    {"OneByte", DeviceKind::Pt, [] { return Bytes{1}; }, DataSetStatus::Corrupt},
    {"ThreeBytes", DeviceKind::Universal, [] { return Bytes{1, 0x0C, 0x01}; }, DataSetStatus::Corrupt},
    {"Length268But272Bytes", DeviceKind::Universal,
     [] { Bytes b = Universal(); b.pop_back(); return b; }, DataSetStatus::Corrupt},
    {"Length268But274Bytes", DeviceKind::Universal,
     [] { Bytes b = Universal(); b.push_back(0); return b; }, DataSetStatus::Corrupt},
    {"Length260In273Bytes", DeviceKind::Universal,
     [] { return Resealed(WithLengthField(Universal(), 260)); }, DataSetStatus::Corrupt},
    {"Length272In277Bytes", DeviceKind::Universal,
     [] { Bytes b = Universal(); b.insert(b.end() - 2, 4, 0); return Resealed(WithLengthField(b, 272)); },
     DataSetStatus::Corrupt},
    {"UnknownLayoutUniversal", DeviceKind::Universal, [] { return UnknownLayout(0); }, DataSetStatus::Corrupt},
    {"UnknownLayoutPt", DeviceKind::Pt, [] { return UnknownLayout(2); }, DataSetStatus::Corrupt},
    {"PayloadByteChanged", DeviceKind::Universal, [] { return With(Universal(), 100, 0x55); }, DataSetStatus::Corrupt},
    {"PtPayloadByteChanged", DeviceKind::Pt, [] { return With(Pt(), 60, 0x55); }, DataSetStatus::Corrupt},
    {"ChecksumBytesSwapped", DeviceKind::Thermocouple,
     [] { Bytes b = Tc(); std::swap(b[263], b[264]); return b; }, DataSetStatus::Corrupt},
    {"Version2BadChecksum", DeviceKind::Universal, [] { return With(Universal(), 0, 2); }, DataSetStatus::Corrupt},
    {"Version2", DeviceKind::Universal, [] { return Resealed(With(Universal(), 0, 2)); },
     DataSetStatus::VersionUnsupported},
    {"Version0", DeviceKind::Pt, [] { return Resealed(With(Pt(), 0, 0)); }, DataSetStatus::VersionUnsupported},
    {"Version2OfAnotherKind", DeviceKind::Thermocouple, [] { return Resealed(With(Pt(), 0, 2)); },
     DataSetStatus::VersionUnsupported},
    {"PtFileInUniversalReader", DeviceKind::Universal, Pt, DataSetStatus::WrongKind},
    {"TcFileInUniversalReader", DeviceKind::Universal, Tc, DataSetStatus::WrongKind},
    {"UniversalFileInPtReader", DeviceKind::Pt, Universal, DataSetStatus::WrongKind},
    {"UniversalFileInTcReader", DeviceKind::Thermocouple, Universal, DataSetStatus::WrongKind},
    {"TcFileInPtReader", DeviceKind::Pt, Tc, DataSetStatus::WrongKind},
    {"PtFileInTcReader", DeviceKind::Thermocouple, Pt, DataSetStatus::WrongKind},
    {"UniversalLayoutWithPtBytesInPtReader", DeviceKind::Pt, [] { return Resealed(With(Universal(), 4, 2)); },
     DataSetStatus::WrongKind},
    {"OlderUniversalFileInTcReader", DeviceKind::Thermocouple,
     [] { return Resealed(With(Tc(), 4, 0)); }, DataSetStatus::WrongKind},
    {"TypeByte3", DeviceKind::Universal, [] { return Resealed(With(Universal(), 3, 3)); }, DataSetStatus::WrongKind},
};

// Parameterized over kRefusedCases; each row becomes its own named test.
class DataSetRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(DataSetRefused, GivesOneStatusAndChangesOnlyLoadStatus)
{
  const RefusedCase& row = GetParam();
  // UnusualRecord's LoadStatus is 2, so both a cleared value and an untouched one can be told
  // apart.
  const TDeviceParams before = UnusualRecord(row.Reader);
  TDeviceParams params = before;
  EXPECT_EQ(ApplyDataSetImage(row.Image(), row.Reader, params), row.Expected);
  TDeviceParams expected = before;
  // Only a wrong-kind refusal clears LoadStatus to 0. Corrupt and unsupported-version images leave
  // even LoadStatus at 2.
  if (row.Expected == DataSetStatus::WrongKind)
    expected.LoadStatus = 0;
  EXPECT_EQ(params, expected);
}

// The row name becomes the test name, so names must stay unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Images, DataSetRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& row) { return std::string(row.param.Name); });

// ---- Messages ----

TEST(DataSetMessages, EachWindowHasItsOwnIdentifierAndTheGermanBuiltinText)
{
  struct Row {
    DataSetStatus Status;
    DeviceKind Kind;
    std::string_view Id;
    std::string_view Builtin;
  };
  // The identifier starts with the unit name of the reader's kind (kv73000, kv73200, kv73800). Ok
  // maps to an empty identifier and an empty text.
  const Row rows[] = {
      {DataSetStatus::ReadError, DeviceKind::Universal, "kv73000.rsfehlerbeimlesenderda", "Fehler beim Lesen der Datei!"},
      {DataSetStatus::Corrupt, DeviceKind::Pt, "kv73200.rsdateifehlerhaft", "Datei fehlerhaft!"},
      {DataSetStatus::VersionUnsupported, DeviceKind::Thermocouple, "kv73800.rsdatensatzversionwird",
       "Datensatz-Version wird nicht unterstuetzt!"},
      {DataSetStatus::WrongKind, DeviceKind::Universal, "kv73000.rsdatensatzpasstnichtz",
       "Datensatz passt nicht zum Geraet!"},
      {DataSetStatus::WriteError, DeviceKind::Thermocouple, "kv73800.rsfehlerbeimschreibend",
       "Fehler beim Schreiben der Datei!"},
      {DataSetStatus::Ok, DeviceKind::Pt, "", ""},
  };
  for (const Row& row : rows) {
    const ResourceString message = DataSetMessage(row.Status, row.Kind);
    EXPECT_EQ(message.Id, row.Id);
    EXPECT_EQ(message.Builtin, row.Builtin);
  }
  // The same kv73200 prefix that the Pt rows above use.
  EXPECT_EQ(DataSetUnitName(DeviceKind::Pt), "kv73200");
}

} // namespace
