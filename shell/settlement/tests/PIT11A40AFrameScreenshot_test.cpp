// The first page of a PIT-40A/11A whose title is not chosen, in the main
// window on a real X server (Xvfb), with its title-choice frame; the picture
// is kept as a test artefact. Without an X server the test is skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/settlement/uPIT11A40A_W1Frame.h"
#include "shell/tests/MainWindowTesting.h"
#include "testing/ScreenshotTesting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScreen>
#include <QTest>

namespace PIT11A40AFrameScreenshot_test {

namespace {

TEST(PIT11A40AFrameScreenshot, TheFirstPageShowsTheFrameOverTheForm) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  shell_test::TMainWindowHost host(QStringLiteral("pit40a11a_shot"), QSize(1200, 960));
  TMainForm* window = host.Window;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->move(window->screen()->availableGeometry().topLeft());

  auto r = document_test::NewRozliczenie(rrPodatnika);
  r->PIT37Collection()->Add(kogo_podatnika);
  dokumenty::TPIT40A11A* doc = r->PIT40A11ACollection()->Add(kogo_podatnika);
  ASSERT_NE(doc, nullptr);
  host.Show(std::move(r));
  TPITTabItem* tab = window->AddFormulTab(doc);
  ASSERT_NE(tab, nullptr);
  window->SelectFormulTab(doc);
  TStronaFormularza* page = tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza()[0];
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->InternalScale() > 0 && page->Bitmap().width() >= page->width() * window->devicePixelRatio() * 0.95; },
      10000));
  auto* frame = page->findChild<TPIT11A40A_W1Frame*>();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_TRUE(QRect(QPoint(0, 0), page->size()).contains(frame->geometry()));
  QTest::qWait(300);
  const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("pit40a11a_frame.png")).isEmpty());

  QTest::mouseClick(frame->PIT11A, Qt::LeftButton);
  EXPECT_FALSE(frame->isVisible());
}

}  // namespace

}  // namespace PIT11A40AFrameScreenshot_test
