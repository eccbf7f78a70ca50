/*
 * Checks that edit boxes created inside the main window register with it as the host of the
 * summary controls, and that keyboard focus then follows their Tag property instead of the order
 * of creation. The boxes are made while the summary tab is shown, receive their tags, and are
 * walked with Tab and Backtab. At the end one box and then the window are destroyed, to see that
 * the list and the global host let go of them.
 */
#include "shell/tests/MainWindowTesting.h"

#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieHost.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace uMainFormPodsumowanie_test {

// The main window hosts the summary's controls: they join its summary tab
// list, and Tab moves among them by Tag on the summary tab.
TEST(MainFormPodsumowanie, TheSummaryControlsJoinTheWindowAndTabFollowsTheirTags) {
  // Held by pointer so that the window can be destroyed before the last check.
  auto host = std::make_unique<shell_test::TMainWindowHost>(QStringLiteral("podsumowanie"));
  TMainForm* w = host->Window;
  ASSERT_EQ(PodsumowanieHost(), w);
  host->Show(std::make_unique<TRozliczenie>(rrPodatnika));
  w->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  QApplication::setActiveWindow(w);

  auto* area = new QWidget(w);
  area->setGeometry(0, 0, 700, 200);
  area->show();
  area->raise();
  uPodsumowanie::TEdit* edits[3];
  for (int i = 0; i < 3; ++i) {
    edits[i] = new uPodsumowanie::TEdit(area);
    edits[i]->setGeometry(10 + 220 * i, 10, 200, 28);
    edits[i]->show();
    EXPECT_EQ(edits[i]->OwnerForm(), w);
  }
  // Tags out of the order of creation.
  const int tags[3] = {90002, 90001, 90003};
  // Ascending tags give the order edits[1] (90001), edits[0] (90002), edits[2] (90003), which the
  // key presses below follow.
  for (int i = 0; i < 3; ++i) edits[i]->setProperty("Tag", tags[i]);
  for (auto* e : edits) EXPECT_TRUE(w->PodsumowanieTabControlList().contains(e));

  edits[1]->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edits[1]);
  QTest::keyClick(edits[1], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), edits[0]);
  QTest::keyClick(edits[0], Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), edits[2]);
  QTest::keyClick(edits[2], Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), edits[0]);

  delete edits[2];
  EXPECT_FALSE(w->PodsumowanieTabControlList().contains(edits[2]));
  host.reset();
  EXPECT_EQ(PodsumowanieHost(), nullptr);
}

}  // namespace uMainFormPodsumowanie_test
