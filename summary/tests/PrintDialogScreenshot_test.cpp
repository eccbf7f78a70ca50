// The print dialog on a real X server (Xvfb) with the preview of a PIT-37's
// first page; the picture is kept as a test artefact (KOLTAR_SCREENSHOT).
// Without an X server the test is skipped.

#include "summary/uPrintForm.h"

#include "formview/tests/FormViewTesting.h"
#include "testing/ScreenshotTesting.h"

#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace PrintDialogScreenshot_test {

using namespace formview_test;

namespace {

TEST(PrintDialogScreenshot, ShowsTheTabWithAPagePreview) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TServicesScope services;
  auto r = Pit37Settlement(rrPodatnika);
  services->Settlement = r.get();
  services->FormulSettings.FormulThreadRender = false;
  TPrintForm form(r.get(), std::make_unique<QPrinter>());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TPrintTabItem* tab = form.Tabs().front();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->Image()->pixmap().isNull(); }, 10000))
      << "the tab's preview was never drawn";
  QTest::qWait(200);
  const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("print_dialog.png")).isEmpty());
  // The preview frame shows a page: light paper with dark print.
  const QImage preview = tab->Image()->pixmap().toImage();
  int dark = 0;
  for (int y = 0; y < preview.height(); y += 2)
    for (int x = 0; x < preview.width(); x += 2) dark += qGray(preview.pixel(x, y)) < 128;
  EXPECT_GT(dark, 100);
}

}  // namespace

}  // namespace PrintDialogScreenshot_test
