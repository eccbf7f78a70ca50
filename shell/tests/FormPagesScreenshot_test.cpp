// The forms tab on a real X server (Xvfb): the first page of an individual
// and of a joint PIT-37 in the main window, and the save dialog with Qt's
// Polish texts; the pictures are kept as test artefacts. Without an X
// server the tests are skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uWidokStronFormularzy.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uProgram.h"
#include "shell/tests/MainWindowTesting.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace FormPagesScreenshot_test {

namespace {

class FormPagesScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
    host = std::make_unique<shell_test::TMainWindowHost>(QStringLiteral("formpages_shot"), QSize(1200, 960));
    window = host->Window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->move(window->screen()->availableGeometry().topLeft());
  }
  // A PIT-37 of the kind in its tab, its first page rendered at its size;
  // the window's picture.
  QImage ShowPit37(TDataTransfer_RodzajRozliczenia kind) {
    auto r = document_test::NewRozliczenie(kind);
    r->PIT37Collection()->Add(kogo_podatnika);
    host->Show(std::move(r));
    // A settlement put in place of the shown one: its kind named as the
    // window names it when it opens one.
    window->SetCheckBoxRodzajRozliczenia(kind);
    window->UpdateTabItems(kind);
    TPITTabItem* tab = window->SelectedFormulTab();
    if (!tab) return {};
    TStronaFormularza* page = tab->FWidokStronFormularzy->Formularze()[0]->StronyFormularza()[0];
    if (!QTest::qWaitFor([&] { return page->Bitmap().width() >= page->width() * window->devicePixelRatio() * 0.95; },
                         10000))
      return {};
    QTest::qWait(500);
    return window->screen()->grabWindow(window->winId()).toImage();
  }

  std::unique_ptr<shell_test::TMainWindowHost> host;
  TMainForm* window = nullptr;
};

TEST_F(FormPagesScreenshot, IndividualAndJointPit37FirstPagesAndTheSaveDialog) {
  const QImage individual = ShowPit37(rrPodatnika);
  ASSERT_FALSE(individual.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(individual, QStringLiteral("pit37_individual.png")).isEmpty());
  EXPECT_EQ(window->FormulTabControl()->tabText(0), QStringLiteral("PIT-37"));

  window->ClearFormulTabs();
  window->FormulTree()->Clear();
  const QImage joint = ShowPit37(rrMalzonkowRazem);
  ASSERT_FALSE(joint.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(joint, QStringLiteral("pit37_joint.png")).isEmpty());
  EXPECT_NE(individual, joint);

  ASSERT_EQ(InstallQtTranslations(*qApp), QStringLiteral("pl"));
  QImage dialogShot;
  QStringList buttons;
  QTimer::singleShot(300, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    dialogShot = dialog->screen()->grabWindow(dialog->winId()).toImage();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().isEmpty()) buttons << b->text().remove(QLatin1Char('&'));
    dialog->reject();
  });
  window->SaveRozliczenieAs();
  ASSERT_FALSE(dialogShot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(dialogShot, QStringLiteral("save_dialog.png")).isEmpty());
  EXPECT_TRUE(buttons.contains(QStringLiteral("Zachowaj"))) << qPrintable(buttons.join(u','));  // Qt's Polish "Save"
  EXPECT_TRUE(buttons.contains(QStringLiteral("Anuluj"))) << qPrintable(buttons.join(u','));
}

}  // namespace

}  // namespace FormPagesScreenshot_test
