// The summary page of an individual settlement with a PIT-37 and a PIT-28
// drawn on a real X server: the comparison's four rows with the most
// favourable one marked, and the sections below; the picture is kept as a
// test artefact (KOLTAR_SCREENSHOT).

#include "summary/uPodsumowanieFrame_2017.h"

#include "document/forms/UPITFormuls.h"
#include "formview/uAnimatedFloat.h"
#include "summary/tests/PodsumowaniePageTesting.h"
#include "summary/uPodsumowanieBaseFrame.h"
#include "testing/ScreenshotTesting.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace PodsumowanieComparisonScreenshot_test {

using namespace podsumowanie_page_testing;

TEST(PodsumowanieComparisonScreenshot, ShowsFourRowsOneMarkedAndTheSections) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TFakeConverter converter;
  THost host;
  host.New(rrPodatnika);
  host.R->PIT37Collection()->AddExternal(kogo_podatnika);
  host.R->PIT28Collection()->AddExternal(kogo_podatnika);
  TPodsumowanieFrame_2017 page(nullptr, &host);
  page.resize(1100, 760);
  page.CreateFrames();
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  page.CreateThread();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 8000 &&
         !(page.RowContainer() && !page.RowContainer()->Computing() &&
           !page.RowContainer()->IndicatorAnimation()->IsRunning() && page.RowContainer()->IndicatorMargin() > 0))
    QTest::qWait(20);
  ASSERT_TRUE(page.RowContainer());
  ASSERT_EQ(page.RowContainer()->Rows().size(), 4);
  ASSERT_EQ(page.RowContainer()->GetBestRows().size(), 1);
  EXPECT_TRUE(page.RowContainer()->GetBestRows()[0]->BestMarkVisible());
  QTest::qWait(200);
  const QImage shot = page.screen()->grabWindow(page.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("summary_comparison.png")).isEmpty());
  page.hide();
  FreePodsumowanieFrames();
}

}  // namespace PodsumowanieComparisonScreenshot_test
