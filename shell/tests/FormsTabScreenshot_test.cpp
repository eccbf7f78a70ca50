// The main window's forms tab on a real X server (Xvfb): a PIT-37 in its
// tab with the forms tree and the toolbar; the picture is kept as a test
// artefact (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace FormsTabScreenshot_test {

namespace {

// Share of the area's sampled pixels darker than the paper.
double DarkShare(const QImage& shot, const QRect& area) {
  int dark = 0, all = 0;
  for (int y = area.top(); y < area.bottom(); y += 2)
    for (int x = area.left(); x < area.right(); x += 2) {
      ++all;
      if (qGray(shot.pixel(x, y)) < 160) ++dark;
    }
  return all ? static_cast<double>(dark) / all : 0;
}

TEST(FormsTabScreenshot, ShowsAPit37InItsTabWithTheTreeAndTheToolbar) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("forms_shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);

  auto settlement = document_test::NewRozliczenie(rrPodatnika);
  dokumenty::TPIT37* pit37 = settlement->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  auto* w = new TMainForm;
  w->resize(1200, 900);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->move(w->screen()->availableGeometry().topLeft());  // wholly on the screen
  w->SetRozliczenie(std::move(settlement));
  w->SetRozliczenieVisible(true);
  w->UpdateFormulTree();
  TPITTabItem* tab = w->SelectedFormulTab();
  ASSERT_NE(tab, nullptr);
  TStronaFormularza* page = tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Bitmap().isNull(); }, 10000)) << "the page was never drawn";
  // The first picture may be a scaled stand-in; the render at the page's
  // final size follows.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->Bitmap().width() >= page->width() * w->devicePixelRatio() * 0.95; }, 10000))
      << "the page was not drawn again at its final size";
  QTest::qWait(500);

  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("forms.png")).isEmpty());

  const qreal dpr = w->devicePixelRatio();
  const auto areaOf = [&](QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)) * dpr, x->size() * dpr); };
  // The tab shows the form's name; the tree and the toolbar are on screen.
  EXPECT_EQ(w->FormulTabControl()->tabText(0), pit37->FormulName().Name);
  ASSERT_TRUE(w->FormulTree()->isVisible());
  ASSERT_TRUE(w->findChild<QToolBar*>(QStringLiteral("ToolBar"))->isVisible());
  EXPECT_GT(DarkShare(shot, areaOf(w->FormulTree())), 0.002);  // its items' text
  EXPECT_GT(DarkShare(shot, areaOf(w->findChild<QToolBar*>(QStringLiteral("ToolBar")))), 0.01);
  // The page: light paper with the form's print on it.
  const QRect paper = areaOf(page).intersected(areaOf(tab->FWidokStronFormularzy->viewport()));
  ASSERT_FALSE(paper.isEmpty());
  const double ink = DarkShare(shot, paper);
  EXPECT_GT(ink, 0.005);
  EXPECT_LT(ink, 0.8);

  delete w;
}

}  // namespace

}  // namespace FormsTabScreenshot_test
