// Runs the fuzz harness, built with the project's compiler, over the golden files and a few
// hand-made damaged ones. The harness aborts when one of its rules breaks.
#include "DataSetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

using namespace parmix::test;

namespace {

void Replay(const Bytes& input) { EXPECT_EQ(LLVMFuzzerTestOneInput(input.data(), input.size()), 0); }

TEST(DataSetFuzzReplay, GoldenFilesAndTheirDamagedCopies)
{
  for (const char* name : {"dataset-universal.dat", "dataset-universal-old.dat", "dataset-pt.dat", "dataset-tc.dat"}) {
    SCOPED_TRACE(name);
    const Bytes file = ReadBytes(GoldenPath(name));
    ASSERT_FALSE(file.empty());
    Replay(file);
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{10}, file.size() - 1})
      Replay(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut)));
    Bytes longer = file;
    longer.push_back(0);
    Replay(longer);
    for (std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{60}, file.size() - 1}) {
      Bytes changed = file;
      changed[offset] ^= 0x5A;
      Replay(changed);
      Replay(Resealed(changed));
    }
  }
}

TEST(DataSetFuzzReplay, HandMadeHeaders)
{
  Replay(Bytes(1024, 0xFF));
  Replay(Resealed(Bytes{1, 0, 0, 0, 0}));            // empty payload
  Bytes maxLength(65540, 0);
  maxLength[0] = 1;
  maxLength[1] = 0xFF;
  maxLength[2] = 0xFF;
  Replay(Resealed(maxLength));
}

TEST(DataSetFuzzReplay, SetCommandLines)
{
  // 'S', then the kind (byte % 3: 0 universal, 1 Pt, 2 thermocouple; bit 2 for --force), then
  // Field=Value lines.
  const std::string inputs[] = {
      "S\x03MessStelle=T\xC3\xBCr 1\nAusgang=1\nMbEnde=150",
      "S\x01OutAnfang=3",
      "S\x05OutEnde=3",
      "S\x01HdrVariant=8",
      "S\x06HdrVariant=2\nKlPunkte=1:2.5,3:4",
      "S\x04HdrType=9",
      "S\x02Sensor=3\nMbEnde=1300",
      "S\x03MessStelle=\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84",
      "S\x03MessStelle=T\xFCr",
      "S\x03Sensor",
      "S\x03",
      "S",
  };
  for (const std::string& input : inputs)
    Replay(Bytes(input.begin(), input.end()));
}

} // namespace
