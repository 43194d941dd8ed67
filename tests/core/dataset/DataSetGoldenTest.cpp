// The golden files in tests/data were made by make_golden_datasets.py from the file layout alone;
// loading them checks offsets, byte order, float bits and checksum against an independent writer.
#include "DataSetTestSupport.h"
#include "dataset/DataSetFile.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace parmix;
using namespace parmix::test;

namespace {

struct GoldenCase {
  const char* File;
  DeviceKind Kind;
  TDeviceParams (*Record)();
  std::size_t Size;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.File; }

const GoldenCase kCurrentFiles[] = {
    {"dataset-universal.dat", DeviceKind::Universal, GoldenUniversal, 273},
    {"dataset-pt.dat", DeviceKind::Pt, GoldenPt, 265},
    {"dataset-tc.dat", DeviceKind::Thermocouple, GoldenTc, 265},
};

class GoldenFile : public ScratchFolder, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenFile, WriterProducesTheFileByteForByte)
{
  const GoldenCase& golden = GetParam();
  const Bytes file = ReadBytes(GoldenPath(golden.File));
  ASSERT_EQ(file.size(), golden.Size);
  EXPECT_EQ(BuildDataSetImage(golden.Record(), golden.Kind), file);
}

TEST_P(GoldenFile, LoadsIntoTheRecordOfItsKind)
{
  const GoldenCase& golden = GetParam();
  const TDeviceParams before = UnusualRecord(golden.Kind);
  TDeviceParams params = before;
  ASSERT_EQ(ReadDataSet(GoldenPath(golden.File), golden.Kind, params), DataSetStatus::Ok);
  EXPECT_EQ(params, AfterLoad(before, golden.Record(), golden.Kind));
}

TEST_P(GoldenFile, LoadThenSaveGivesBackTheSameBytes)
{
  const GoldenCase& golden = GetParam();
  // The fields a load leaves alone are those of the device the file was saved from.
  TDeviceParams params = DefaultParams(golden.Kind);
  TakeDeviceIdentity(params, golden.Record());
  ASSERT_EQ(ReadDataSet(GoldenPath(golden.File), golden.Kind, params), DataSetStatus::Ok);

  const std::filesystem::path saved = folder() / "saved.dat";
  ASSERT_EQ(WriteDataSet(saved, params, golden.Kind), DataSetStatus::Ok);
  EXPECT_EQ(ReadBytes(saved), ReadBytes(GoldenPath(golden.File)));
}

INSTANTIATE_TEST_SUITE_P(Files, GoldenFile, ::testing::ValuesIn(kCurrentFiles));

class OlderUniversalFile : public ScratchFolder {};

// An older universal file loads with the adjustable output range 0 ... 10 and is saved again in the
// current 273-byte layout with the same fields in front.
TEST_F(OlderUniversalFile, LoadsWithOutputRangeZeroToTenAndSavesInTheCurrentLayout)
{
  const Bytes file = ReadBytes(GoldenPath("dataset-universal-old.dat"));
  ASSERT_EQ(file.size(), 265U);

  TDeviceParams params = UnusualRecord(DeviceKind::Universal);
  TakeDeviceIdentity(params, GoldenUniversalOld());
  const TDeviceParams before = params;
  ASSERT_EQ(ReadDataSet(GoldenPath("dataset-universal-old.dat"), DeviceKind::Universal, params), DataSetStatus::Ok);
  EXPECT_EQ(params, AfterLoad(before, GoldenUniversalOld(), DeviceKind::Universal));
  EXPECT_EQ(params.OutAnfang, 0.0F);
  EXPECT_EQ(params.OutEnde, 10.0F);

  const std::filesystem::path saved = folder() / "saved.dat";
  ASSERT_EQ(WriteDataSet(saved, params, DeviceKind::Universal), DataSetStatus::Ok);
  const Bytes again = ReadBytes(saved);
  ASSERT_EQ(again.size(), 273U);
  EXPECT_EQ(again[1] | (again[2] << 8), 268);
  EXPECT_TRUE(std::equal(file.begin() + 3, file.begin() + 263, again.begin() + 3));
}

} // namespace
