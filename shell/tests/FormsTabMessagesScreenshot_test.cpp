// The main window's forms tab with its messages panel on a real X server
// (Xvfb): an empty PIT-37, "Pokaż wszystkie" ticked, the panel under the
// form with the return's messages and the toolbar's counters; the picture is
// kept as a test artefact (forms_messages.png). Without an X server the test
// is skipped.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uMessagesPanel.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "testing/ScreenshotTesting.h"
#include "testing/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace FormsTabMessagesScreenshot_test {

// Share of the area's sampled pixels darker than the background.
double MessagesDarkShare(const QImage& shot, const QRect& area) {
  int dark = 0, all = 0;
  for (int y = area.top(); y < area.bottom(); y += 2)
    for (int x = area.left(); x < area.right(); x += 2) {
      ++all;
      if (qGray(shot.pixel(x, y)) < 160) ++dark;
    }
  return all ? static_cast<double>(dark) / all : 0;
}

TEST(FormsTabMessagesScreenshot, ShowsThePanelOfTheReturnsMessagesUnderTheForm) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  const QString folder = koltar::testing::MakeTempDir(QStringLiteral("forms_messages_shot"));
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
  auto settlement = std::make_unique<TRozliczenie>(rrPodatnika, w->DocumentServices());
  settlement->PIT37Collection()->AddExternal(kogo_podatnika);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  w->move(w->screen()->availableGeometry().topLeft());
  w->SetRozliczenie(std::move(settlement));
  w->SetRozliczenieVisible(true);
  w->UpdateFormulTree();
  ASSERT_NE(w->SelectedFormulTab(), nullptr);
  // "Pokaż wszystkie": the empty return's messages fill the panel.
  auto* all = w->findChild<QCheckBox*>(QStringLiteral("cbAllErrors"));
  ASSERT_NE(all, nullptr);
  all->setChecked(true);
  // "Sprawdź błędy" leads to the summary with the messages of every form;
  // back on the forms tab the panel keeps them under the form.
  EXPECT_FALSE(w->CheckRozliczenieErrors(true)) << "the empty return has errors";
  w->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  auto* panel = w->findChild<QWidget*>(QStringLiteral("rMessagesPanel"));
  auto* messages = w->findChild<TMessagesPanel*>(QStringLiteral("FMessagesPanel"));
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(messages, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible() && messages->Count() > 0; }, 10000))
      << "the messages panel never showed: visible " << panel->isVisible() << ", messages " << messages->Count();
  QTest::qWait(500);

  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshotBeside(shot, QStringLiteral("forms_messages.png")).isEmpty());

  const qreal dpr = w->devicePixelRatio();
  const auto areaOf = [&](QWidget* x) { return QRect(x->mapTo(w, QPoint(0, 0)) * dpr, x->size() * dpr); };
  // The panel stands in the forms area under its tab, with the texts of the
  // messages on it; the counters name what it holds.
  EXPECT_EQ(w->ShownTab(), TMainForm::TShownTab::Rozliczenie);
  EXPECT_GT(panel->height(), 40);
  EXPECT_GT(MessagesDarkShare(shot, areaOf(panel)), 0.002);
  auto* counters = w->findChild<QLabel*>(QStringLiteral("lMessageLabel"));
  ASSERT_NE(counters, nullptr);
  EXPECT_TRUE(counters->isVisible());
  EXPECT_TRUE(counters->text().startsWith(QStringLiteral("B\u0142\u0119dy: "))) << counters->text().toStdString();
  EXPECT_NE(counters->text(), QStringLiteral("B\u0142\u0119dy: 0, informacje: 0"));

  w->ClearFormulTabs();
  w->SetRozliczenie(nullptr);
  w->UpdateFormulTree();
  delete w;
}

}  // namespace FormsTabMessagesScreenshot_test
