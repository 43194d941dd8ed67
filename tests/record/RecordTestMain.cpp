// The record tests' main: a QCoreApplication for Qt SQL and the child processes, and the shared
// PostgreSQL cluster stopped after the last test.
#include "PostgresCluster.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
class StopCluster : public ::testing::Environment {
public:
  void TearDown() override { parmix::test::StopSharedCluster(); }
};
} // namespace

int main(int argc, char* argv[])
{
  const QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new StopCluster);
  return RUN_ALL_TESTS();
}
