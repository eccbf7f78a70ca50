// The main window on a real X server (Xvfb): its start page is drawn and
// the picture is kept as a test artefact (KOLTAR_SCREENSHOT). Without an X
// server the test is skipped.

#include "shell/uMainForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace StartPageScreenshot_test {

namespace {

TEST(StartPageScreenshot, ShowsTheStartTiles) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);
  auto* w = new TMainForm;
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(300);
  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("start.png")).isEmpty());

  EXPECT_EQ(shot.size(), w->size() * w->devicePixelRatio());
  const auto tiles = w->findChild<QWidget*>(QStringLiteral("MenuLayout2"))->findChildren<QToolButton*>();
  ASSERT_EQ(tiles.size(), 3);
  for (QToolButton* tile : tiles) {
    ASSERT_TRUE(tile->isVisible());
    const QPoint c = tile->mapTo(w, QPoint(10, 10));
    QSet<QRgb> colours;
    const QRect area(tile->mapTo(w, QPoint(0, 0)), tile->size());
    for (int y = area.top(); y < area.bottom(); y += 3)
      for (int x = area.left(); x < area.right(); x += 3) colours.insert(shot.pixel(x, y));
    const QRgb fill = shot.pixel(c) | 0xFF000000u;
    EXPECT_TRUE(fill == 0xFFFFFFFFu || fill == 0xFFFAFAD2u) << std::hex << fill;  // white, or under the pointer
    EXPECT_GT(colours.size(), 8) << qPrintable(tile->text());  // icon and caption drawn
  }
}

}  // namespace

}  // namespace StartPageScreenshot_test
