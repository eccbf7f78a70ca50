// An employee's year: two payers' forms, a child, a 1 % organisation, the
// summary of the settlement kinds, the PIT-37 printed and sent, the receipt
// kept on the closing page after the program starts again.

#include "shell/tests/journeys/JourneyTesting.h"

#include "shell/uMainForm.h"

#include <gtest/gtest.h>

#include <QFile>

namespace Journey_Employee_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;

class JourneyEmployeeTest : public TJourneyTest {};

TEST_F(JourneyEmployeeTest, TheProgramStartsOnItsStartPage) {
  ASSERT_NE(Window(), nullptr);
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(Window()->Rozliczenie(), nullptr);
  const QString shot = SaveJourneyScreenshot(Window(), QStringLiteral("01_start"));
  EXPECT_TRUE(QFile::exists(shot));
}

}  // namespace Journey_Employee_test
