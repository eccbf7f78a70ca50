// A questionnaire section pop-up for spouses on a real X server (Xvfb): the
// foreign-income section twice side by side, the taxpayer's employment
// present with its "+"; the picture is kept as a test artefact
// (KOLTAR_SCREENSHOT). Without an X server the test is skipped.

#include "shell/uMenuForm.h"
#include "testing/ScreenshotTesting.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScreen>
#include <QTest>

namespace SectionMenuScreenshot_test {

using namespace zeznawik_menu;

TEST(SectionMenuScreenshot, ShowsTheSpousesForeignIncomeSection) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  QWidget anchor;
  anchor.setGeometry(40, 20, 160, 30);
  anchor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
  TMenuForm* w = TMenuForm::ShowMenu(&anchor,
                                     {TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Pod>({przych_zagr_SP}),
                                      TFrameDataRecord::Of<TPrzychodyZagranicaMenuFrame_Mal>()},
                                     {});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->height() == w->OrgHeight(); }, 3000));
  QTest::qWait(200);
  const QImage shot = w->screen()->grabWindow(w->winId()).toImage();
  ASSERT_FALSE(shot.isNull());
  ASSERT_FALSE(koltar::testing::SaveScreenshot(shot, QStringLiteral("section_menu.png")).isEmpty());
  ASSERT_EQ(w->MenuFrameList().size(), 2);
  EXPECT_TRUE(w->MenuFrameList()[0]->TopicButton(przych_zagr_SP)->isChecked());
  EXPECT_TRUE(w->MenuFrameList()[0]->AddButton(przych_zagr_SP)->isVisible());
  EXPECT_FALSE(w->MenuFrameList()[1]->AddButton(przych_zagr_SP)->isVisible());
  TMenuForm::FreeMenuForms();
}

}  // namespace SectionMenuScreenshot_test
