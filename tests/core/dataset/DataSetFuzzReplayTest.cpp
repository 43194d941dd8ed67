// Runs the fuzz harness, built with the project's compiler, over the golden files and a few
// hand-made damaged ones. The harness aborts when one of its rules breaks.
#include "DataSetTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
