#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#ifdef KOLTAR_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

// A program run as one of several shards (ctest runs the slowest programs
// so) has taken its share of the cases from GTEST_TOTAL_SHARDS and
// GTEST_SHARD_INDEX before the first case starts; a case that starts this
// program again for one named case must not hand that share on, or the
// child would run nothing.
class TShardSettingsCleared : public ::testing::Environment {
 public:
  void SetUp() override {
    qunsetenv("GTEST_TOTAL_SHARDS");
    qunsetenv("GTEST_SHARD_INDEX");
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new TShardSettingsCleared);
  koltar::testing::PrepareTestEnvironment();
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
