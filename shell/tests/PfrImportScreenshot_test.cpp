// The main window after a pre-filled return import on a real X server
// (Xvfb): the conversion tests' joint PIT-37 handed over by a stand-in for
// the pre-filled return window, shown in the forms tab with the forms tree
// and the return's first page; the picture is kept as a test artefact
// (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/tests/MessageBoxScriptGuard.h"
#include "shell/uDictionaryModules.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uPFRConversion.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace PfrImportScreenshot_test {

TEST(PfrImportScreenshot, TheJointReturnInTheFormsTab) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  QFile fixture(QStringLiteral(KOLTAR_PFR_FIXTURES "/pit37_joint.xml"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(fixture.readAll());

  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("pfr_shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  // The country and office lists from the program's plain lists.
  f.Dictionary = [](TCore&) -> std::unique_ptr<ICoreModule> { return std::make_unique<TCoreDictionaryModule>(nullptr); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);

  auto* w = new TMainForm;
  w->resize(1200, 900);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->move(w->screen()->availableGeometry().topLeft());
  InstallPFRConversion(*w);
  w->PFRServices.OpenFormAndReadXML = [&xml](QString& text) {
    text = xml;
    return true;
  };
  {
    const std::shared_ptr<void> boxes = ScriptMessageBoxes();
    w->LoadFromPFR();
    ASSERT_TRUE(ScriptedTexts(boxes).isEmpty()) << ScriptedTexts(boxes).join(QLatin1Char('|')).toStdString();
  }
  ASSERT_NE(w->Rozliczenie(), nullptr);
  EXPECT_EQ(w->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowRazem);
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  w->UpdateFormulTree();
  TPITTabItem* tab = w->SelectedFormulTab();
  ASSERT_NE(tab, nullptr);
  TStronaFormularza* page = tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza()[0];
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->Bitmap().isNull(); }, 10000)) << "the page was never drawn";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->Bitmap().width() >= page->width() * w->devicePixelRatio() * 0.95; }, 10000))
      << "the page was not drawn again at its final size";
  QTest::qWait(500);

  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("pfr_imported.png")).isEmpty());
  EXPECT_EQ(w->FormsTabCaption(), QStringLiteral("Rozliczenie małżonków razem"));
  EXPECT_TRUE(w->FormulTree()->isVisible());
  // The return's tab leads the tabs.
  EXPECT_EQ(w->FormulTabControl()->tabText(0), w->Rozliczenie()->PIT37Collection()->GetFormul(0)->FormulName().Name);

  w->ClearFormulTabs();
  w->FormulTree()->Clear();
  w->SetRozliczenie(nullptr);
  delete w;
}

}  // namespace PfrImportScreenshot_test
