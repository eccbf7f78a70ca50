// The report window of a separate settlement drawn on a real X server; the
// picture is kept as a test artefact (KOLTAR_SCREENSHOT).

#include "summary/uPodsumowanieRaportForm.h"

#include "summary/tests/RaportTesting.h"
#include "testing/ScreenshotTesting.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

TEST(PodsumowanieRaportScreenshot, ShowsTheReportOfASeparateSettlement) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TPodsumowanieRaportForm form(raport_testing::SeparateSettlementRaport());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::qWait(200);
  const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("summary_report.png")).isEmpty());
  // The part's header bars are drawn in the report's blue.
  int blue = 0;
  for (int y = 0; y < shot.height(); y += 2)
    for (int x = 0; x < shot.width(); x += 2) blue += shot.pixel(x, y) == QColor::fromRgba(0xFF00AEDBu).rgb();
  EXPECT_GT(blue, 1000);
}
