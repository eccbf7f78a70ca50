// The work-cost calculator's three steps with the spouse's wording on a real
// X server (Xvfb): the tickets step with an amount above the highest cap,
// the rows of two employments, and the summary. The pictures are kept as
// test artefacts beside each other.

#include "help/ui/uObliczenieKosztowPracySP_Form.h"

#include "help/tests/KosztyPracyTesting.h"
#include "help/ui/tests/GuideTesting.h"
#include "help/ui/uPrzewodnikControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "testing/ScreenshotTesting.h"

namespace GuideScreenshot_test {

namespace {

// The first picture is the program's main one, the others lie beside it.
QString Save(QWidget& w, const QString& name, bool first = false) {
  const QImage shot = w.grab().toImage();
  return first ? koltar::testing::SaveScreenshot(shot, name) : koltar::testing::SaveScreenshotBeside(shot, name);
}

TEST(GuideScreenshot, TheThreeStepsWithTheSpousesWording) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  guide_test::Pictures();
  koltar::testing::TEngineCostLimits limits;
  TObliczenieKosztowPracySP_Form form;
  form.CreateFirstFrame();
  form.SetKogoPrzewodnik(pr_malzonka);
  form.SetZrodlo(zrodlo_Polska);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

  auto* bilety = qobject_cast<TObliczenieKosztowPracySP_Bilety*>(form.CurrentFrame());
  ASSERT_NE(bilety, nullptr);
  bilety->c_MaBilety->SetIsChecked(true);
  bilety->eKwotaBiletow->setText(QStringLiteral("2600,00"));
  bilety->cDalej->SetIsChecked(true);
  QTest::qWait(50);
  EXPECT_TRUE(bilety->l_Bilety->text().contains(QStringLiteral("małżonek")));
  EXPECT_FALSE(bilety->l_CzyLiczyc->isHidden());
  EXPECT_FALSE(Save(form, QStringLiteral("guide_tickets.png"), true).isEmpty());

  guide_test::ClickNext(form);
  ASSERT_TRUE(guide_test::WaitForSlide(form));
  auto* rows = qobject_cast<TObliczenieKosztowPracySP_IleNaEtacie*>(form.CurrentFrame());
  ASSERT_NE(rows, nullptr);
  QTest::mouseClick(rows->MiesiacePracy()[0]->miesAll, Qt::LeftButton);
  QTest::mouseClick(rows->bAddPraca, Qt::LeftButton);
  for (int m = 1; m <= 6; ++m) QTest::mouseClick(rows->MiesiacePracy()[1]->dojazd[m], Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_FALSE(rows->l_max->isHidden() && rows->l_Obliczonakwota->text().isEmpty());
  EXPECT_FALSE(Save(form, QStringLiteral("guide_months.png")).isEmpty());

  guide_test::ClickNext(form);
  ASSERT_TRUE(guide_test::WaitForSlide(form));
  auto* summary = qobject_cast<TObliczenieKosztowPracySP_podsumowanie*>(form.CurrentFrame());
  ASSERT_NE(summary, nullptr);
  QTest::qWait(50);
  EXPECT_EQ(summary->l_Dojazdy_value->text(), QStringLiteral("tak"));
  EXPECT_EQ(form.bNext->text(), QStringLiteral("Zastosuj"));
  EXPECT_FALSE(Save(form, QStringLiteral("guide_summary.png")).isEmpty());
}

}  // namespace

}  // namespace GuideScreenshot_test
