// The PIT-WZ request's calculator button opens the work-cost calculator
// guide, offscreen, and the guide's result is written back into the
// request's fields. (A file of its own: the request's services and the
// program's message box declare button records of the same name.)

#include "help/tests/KosztyPracyTesting.h"
#include "help/ui/tests/GuideTesting.h"
#include "help/ui/uObliczenieKosztowPracySP_Form.h"
#include "opwz/tests/FakeOPWZServices.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UWZUlgaNaDzieckoFrameUi.h"
#include "opwz/ui/UWZ_FormWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace WZKalkulator_test {

using guide_test::ClickNext;
using guide_test::WaitForSlide;
using koltar::testing::TEngineCostLimits;

namespace {

// The PIT-WZ request's window as the program builds it: its calculator
// button opens the guide, and OK writes the costs back.
TEST(WZCalculatorButtonTest, OpensTheGuideAndOkWritesTheCostsBack) {
  guide_test::Pictures();
  TEngineCostLimits limits;
  opwz_test::TFakeServices services;
  TWZFormHooks hooks;
  QWidget* owner = nullptr;
  hooks.Kalkulator = [&owner] { return CreateObliczenieKosztowPracySP(owner); };
  TWZ_FormWindow w(&services, hooks);
  owner = &w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.r_ind->click();
  w.Form().Koszty[0].eKwotaZaBilety.SetText(QStringLiteral("10,50"));
  w.RefreshAll();

  bool driven = false;
  const auto drive = [&] {
    auto* guide = qobject_cast<TObliczenieKosztowPracySP_Form*>(QApplication::activeModalWidget());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->parentWidget(), &w);
    auto* bilety = qobject_cast<TObliczenieKosztowPracySP_Bilety*>(guide->CurrentFrame());
    ASSERT_NE(bilety, nullptr);
    EXPECT_EQ(bilety->eKwotaBiletow->text(), QStringLiteral("10,50"));
    ClickNext(*guide);
    ASSERT_TRUE(WaitForSlide(*guide));
    auto* rows = qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(guide->CurrentFrame());
    ASSERT_NE(rows, nullptr);
    QTest::mouseClick(rows->MiesiacePracy()[0]->miesAll, Qt::LeftButton);
    ClickNext(*guide);
    ASSERT_TRUE(WaitForSlide(*guide));
    driven = true;
    ClickNext(*guide);  // "Zastosuj"
  };
  QTimer::singleShot(0, [&] {
    drive();
    // A failed step leaves no guide open.
    if (!driven)
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  w.Koszty[0].bKalkulator->click();
  EXPECT_TRUE(driven);
  EXPECT_EQ(w.Koszty[0].eIleSPpodstawowe->text(), QStringLiteral("12"));
  EXPECT_TRUE(w.Koszty[0].cJedenSP->isChecked());
  EXPECT_FALSE(w.Koszty[0].cWieleSP->isChecked());
  EXPECT_TRUE(w.Koszty[0].eKwotaZaBilety->text().isEmpty());  // the costs due cover the tickets
}

}  // namespace

}  // namespace WZKalkulator_test
