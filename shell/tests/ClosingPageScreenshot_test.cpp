// The main window's closing page on a real X server (Xvfb): its command
// bar and the table of a PIT-37 and a PIT-38, one sent and waiting for its
// status, with the messages panel above; the picture is kept as a test
// artefact (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "shell/uMainForm.h"
#include "shell/uZakonczenieTable.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace ClosingPageScreenshot_test {

TEST(ClosingPageScreenshot, ShowsTheCommandBarAndTheTableOfReturns) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("closing_shot"));
  TCoreModuleFactory f;
  auto store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(folder).filePath(QStringLiteral("reg.ini"))});
  f.Settings = [store] { return std::make_unique<TSettingsModule>(store); };
  TCoreOptions o;
  o.LockFile = QDir(folder).filePath(QStringLiteral("start.lock"));
  TCore core(f, o);

  auto* w = new TMainForm;
  w->resize(1200, 900);
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->move(w->screen()->availableGeometry().topLeft());
  auto r = std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices());
  r->PIT37Collection()->AddExternal(kogo_podatnika);
  r->PIT38Collection()->AddExternal(kogo_podatnika);
  r->PIT37Collection()->GetFormul(0)->SetUPOData(
      QStringLiteral("idRef=5f1c2a9e0b7d4c31a8e6f2d9b4c7a1e3,statusNo=302,statusTx=Dokument wst\u0119pnie przetworzony"));
  w->SetRozliczenie(std::move(r));
  w->SetRozliczenieVisible(true);
  w->UpdateFormulTree();
  w->ZakonczenieTable()->ExtractCurrentUPO = [](const QString& data) { return data; };
  w->SetShownTab(TMainForm::TShownTab::CoDalej);
  QTest::qWait(500);

  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("closing_page.png")).isEmpty());
  ASSERT_TRUE(w->CoDalejPage()->isVisible());
  const QList<TZakonczenieTableRow*>& rows = w->ZakonczenieTable()->Rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_TRUE(rows[1]->isVisible());
  EXPECT_EQ(rows[1]->LabelStatus()->text(), QStringLiteral("302 - Dokument wst\u0119pnie przetworzony"));
  EXPECT_EQ(rows[1]->ButtonAction(), TZakonczenieButtonAction::CheckStatus);
  EXPECT_EQ(rows[2]->ButtonAction(), TZakonczenieButtonAction::Send);
  w->ClearFormulTabs();
  w->SetRozliczenie(nullptr);
  w->UpdateFormulTree();
  delete w;
}

}  // namespace ClosingPageScreenshot_test
