// The users' questions window on a real X server (Xvfb) with a phrase's
// first hit shown and its links under "Otwórz".

#include "help/ui/uHelpSearchForm.h"

#include "help/uTematy.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "testing/ScreenshotTesting.h"

namespace HelpSearchScreenshot_test {

namespace {

TEST(HelpSearchScreenshot, TheWindowWithAHit) {
  if (!koltar::testing::HaveXServer()) GTEST_SKIP() << "no X server";
  TTematyModule module;
  THelpSearchServices services;
  services.Tematy = &module.Tematy();
  SetHelpSearchServices(services);
  {
    THelpSearchForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.SearchEdit()->setText(QStringLiteral("darowizn"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.TreeView()->topLevelItemCount() > 0; }, 3000));
    QTest::qWait(100);
    EXPECT_TRUE(form.OpenButton()->isVisible());
    EXPECT_TRUE(form.WebBrowser()->toPlainText().contains(QStringLiteral("Odpowiedź")));
    EXPECT_FALSE(koltar::testing::SaveScreenshot(form.grab().toImage(), QStringLiteral("help_search.png")).isEmpty());
  }
  SetHelpSearchServices({});
}

}  // namespace

}  // namespace HelpSearchScreenshot_test
