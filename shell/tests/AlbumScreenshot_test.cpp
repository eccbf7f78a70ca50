// The album window and the start page's live parts on a real X server
// (Xvfb): the pictures are kept as test artefacts (KOLTAR_SCREENSHOT); without
// an X server the tests are skipped.

#include "shell/uAlbumFundacji.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"
#include "shell/uSplashScreen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QTest>

#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

namespace AlbumScreenshot_test {

// The number of distinct colours in a window's area (every third pixel).
int AlbumShotColours(const QImage& shot, const QRect& area) {
  // The area is in the picture's own pixels, not in logical units. A 300 by 200 area gives 100 by
  // 67 samples, and an empty one gives 0. An evenly filled area counts as 1, so the tests' lower
  // limits fail when nothing was painted there.
  QSet<QRgb> colours;
  for (int y = area.top(); y < area.bottom(); y += 3)
    for (int x = area.left(); x < area.right(); x += 3) colours.insert(shot.pixel(x, y));
  return int(colours.size());
}

TEST(AlbumScreenshot, ShowsThePictureTextsAndButtons) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TAlbumFundacji_Form form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Exposure says that the window is on the screen, not that its content is painted, hence the
  // extra wait before the grab.
  QTest::qWait(200);
  const QImage shot = form.screen()->grabWindow(form.winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("album.png")).isEmpty());
  // The grab is in device pixels while widget geometry is logical, so sizes and positions are
  // scaled: at a ratio of 2 the expected picture is 1562 by 958.
  const qreal dpr = form.devicePixelRatio();
  EXPECT_EQ(shot.size(), QSize(781, 479) * dpr);
  // The picture on the left, the white texts on the right, the buttons below.
  EXPECT_GT(AlbumShotColours(shot, QRect(QPoint(60, 100) * dpr, QSize(300, 200) * dpr)), 20);
  auto* texts = form.findChild<QWidget*>(QStringLiteral("TextLayout"));
  ASSERT_NE(texts, nullptr);
  // geometry() is relative to the parent widget, so it serves as a place in the picture only while
  // that parent starts at the form's origin. The same goes for the button below.
  EXPECT_GT(AlbumShotColours(shot, QRect(texts->geometry().topLeft() * dpr, texts->size() * dpr)), 4);
  auto* sklep = form.findChild<QWidget*>(QStringLiteral("SklepButton"));
  ASSERT_NE(sklep, nullptr);
  EXPECT_GT(AlbumShotColours(shot, QRect(sklep->geometry().topLeft() * dpr, sklep->size() * dpr)), 3);
}

TEST(AlbumScreenshot, TheStartPageShowsTheOrganisationFooterAndLogoStrip) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  // The settings file and the lock file both live in this temporary folder, which keeps the test
  // apart from the settings and lock of an installed program.
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  // The store is captured by shared pointer, so settings modules made by this factory work on the
  // same one and it lives as long as the factory needs it.
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  f.OPP = [](TCore&) -> std::unique_ptr<ICoreModule> { return std::make_unique<TCoreOPPModule>(); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);
  auto* w = new TMainForm;
  w->resize(1100, 780);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(1500);  // the publisher's logo fully shown, then fading
  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(shot, QStringLiteral("start_page_live.png")).isEmpty());
  const qreal dpr = w->devicePixelRatio();
  // mapTo gives the position within the window however deep the control is nested; the result is
  // then scaled to the picture's pixels.
  const auto area = [&](QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)) * dpr, c->size() * dpr); };
  ASSERT_FALSE(w->OPPLabel()->text().isEmpty());
  EXPECT_TRUE(w->OPPLabel()->isVisible());
  EXPECT_GT(AlbumShotColours(shot, area(w->OPPLabel())), 3);
  ASSERT_TRUE(w->SplashScreen()->isVisible());
  EXPECT_GT(AlbumShotColours(shot, area(w->SplashScreen())), 8);
  for (const char* name : {"Label18", "Label21", "Label22", "Image6"}) {
    auto* c = w->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->isVisible()) << name;
    EXPECT_GT(AlbumShotColours(shot, area(c)), 2) << name;
  }
  // Deleted by hand so that the window goes before the core, a local that lives until the end of
  // the test.
  delete w;
}

}  // namespace AlbumScreenshot_test
