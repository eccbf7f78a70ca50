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

// At the least screen the program is made for and at a large one: the
// whole 32-digit reference number and the "dołącz UPO" heading beside its
// help button fit their columns, the status column keeps room and every
// row ends inside the table.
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

  const QString nrRef = QStringLiteral("5f1c2a9e0b7d4c31a8e6f2d9b4c7a1e3");
  ASSERT_EQ(nrRef.size(), 32);
  bool first = true;
  for (const QSize& size : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    auto* w = new TMainForm;
    w->resize(size);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->move(w->screen()->availableGeometry().topLeft());
    w->resize(size);
    auto r = std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices());
    r->PIT37Collection()->AddExternal(kogo_podatnika);
    r->PIT38Collection()->AddExternal(kogo_podatnika);
    r->PIT37Collection()->GetFormul(0)->SetUPOData(
        QStringLiteral("idRef=%1,statusNo=302,statusTx=Dokument wst\u0119pnie przetworzony").arg(nrRef));
    w->SetRozliczenie(std::move(r));
    w->SetRozliczenieVisible(true);
    w->UpdateFormulTree();
    w->ZakonczenieTable()->ExtractCurrentUPO = [](const QString& data) { return data; };
    w->SetShownTab(TMainForm::TShownTab::CoDalej);
    QTest::qWait(500);

    const QImage shot = w->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), size * w->devicePixelRatio());
    const QString name = QStringLiteral("closing_page_%1x%2.png").arg(size.width()).arg(size.height());
    ASSERT_FALSE((first ? koltar::testing::SaveScreenshot(shot, QStringLiteral("closing_page.png"))
                        : koltar::testing::SaveScreenshotBeside(shot, name))
                     .isEmpty());
    if (first) {
      ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(shot, name).isEmpty());
    }
    first = false;
    ASSERT_TRUE(w->CoDalejPage()->isVisible());
    const QList<TZakonczenieTableRow*>& rows = w->ZakonczenieTable()->Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1]->isVisible());
    EXPECT_EQ(rows[1]->LabelStatus()->text(), QStringLiteral("302 - Dokument wst\u0119pnie przetworzony"));
    EXPECT_EQ(rows[1]->ButtonAction(), TZakonczenieButtonAction::CheckStatus);
    EXPECT_EQ(rows[2]->ButtonAction(), TZakonczenieButtonAction::Send);

    const QLabel* ref = rows[1]->LabelNrRef();
    EXPECT_EQ(ref->text(), nrRef);
    EXPECT_LE(ref->fontMetrics().horizontalAdvance(nrRef), ref->contentsRect().width());
    EXPECT_LE(ref->geometry().right(), rows[1]->LabelStatus()->geometry().left());
    const auto* upo = rows[0]->findChild<QLabel*>(QStringLiteral("FLabelUpo"));
    const auto* help = rows[0]->findChild<QWidget*>(QStringLiteral("FUPOHelpButton"));
    ASSERT_TRUE(upo && help);
    EXPECT_LE(upo->fontMetrics().horizontalAdvance(upo->text()), upo->contentsRect().width()) << upo->width();
    EXPECT_LE(upo->geometry().right(), help->geometry().left());
    EXPECT_LE(help->geometry().right(), help->parentWidget()->width());
    EXPECT_GE(rows[1]->LabelStatus()->width(), 150);
    for (const TZakonczenieTableRow* row : rows) {
      for (const QWidget* cell : row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!cell->isHidden()) {
          EXPECT_LE(cell->geometry().right(), row->width()) << cell->objectName().toStdString();
        }
      }
    }

    w->ClearFormulTabs();
    w->SetRozliczenie(nullptr);
    w->UpdateFormulTree();
    delete w;
  }
}

}  // namespace ClosingPageScreenshot_test
