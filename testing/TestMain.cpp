#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#ifdef KOLTAR_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  koltar::testing::PrepareTestEnvironment();
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
