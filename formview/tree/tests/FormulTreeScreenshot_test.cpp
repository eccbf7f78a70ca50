// The forms tree of a joint settlement with its add menu open, on a real X
// server (Xvfb); the picture is kept as a test artefact (KOLTAR_SCREENSHOT).
// Without an X server the test is skipped.

#include "formview/tree/tests/FormulTreeTesting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace FormulTreeScreenshot_test {

using namespace formtree_test;

namespace {

TEST(FormulTreeScreenshot, JointSettlementWithTheAddMenuOpen) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TTestHost host;
  NewSettlement(host, rrMalzonkowRazem);
  dokumenty::TPIT37* pit37 = host.Settlement->PIT37Collection()->Add(kogo_podatnika);
  pit37->PITOCollection->Add(kogo_podatnika);
  QWidget window;
  window.resize(640, 560);
  auto* tree = new TFormulTree(&window, &host);
  tree->setGeometry(0, 0, 260, 560);
  tree->UpdateTree();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  Settle(*tree);
  tree->OpenAddMenu();
  ASSERT_TRUE(tree->FormulMenu()->IsOpen());
  QTest::qWait(300);
  const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, u"formul_tree_menu.png"_qs).isEmpty());

  // The menu stands over the window beside the tree, with its captions drawn.
  TFormulMenu* menu = tree->FormulMenu();
  const QRect area(menu->mapTo(&window, QPoint(0, 0)), menu->size());
  ASSERT_TRUE(QRect(QPoint(0, 0), window.size()).intersects(area));
  QSet<QRgb> colours;
  const qreal dpr = window.devicePixelRatio();
  for (int y = area.top(); y < area.bottom() && y * dpr < shot.height(); y += 2)
    for (int x = area.left(); x < area.right() && x * dpr < shot.width(); x += 2)
      colours.insert(shot.pixel(int(x * dpr), int(y * dpr)));
  EXPECT_GT(colours.size(), 8);
  EXPECT_GT(menu->Count(), 5);
  EXPECT_EQ(host.Settlement->RodzajRozliczenia(), rrMalzonkowRazem);
  EXPECT_EQ(tree->TreeViewItemPodatnika(), nullptr);
}

}  // namespace

}  // namespace FormulTreeScreenshot_test
