// The about box: its filled labels, the link clicks and the hidden panel.

#include "shell/uAbautForm.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace uAbautForm_test {

TEST(AbautForm, FillsTheYearAndTheRunningVersion) {
  TAbaut_Form form(nullptr, QStringLiteral("3.2.1.7"), QStringLiteral("2017"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("O programie"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("Zeznawik PIT 2017"));
  EXPECT_EQ(form.lVersion->text(), QStringLiteral("wersja 3.2.1.7"));
  EXPECT_EQ(form.size(), QSize(366, 408));
  // Without a core the version of this program's own build is not made up.
  TAbaut_Form plain;
  EXPECT_FALSE(plain.lVersion->text().contains(QStringLiteral("%s")));
}

TEST(AbautForm, LinksOpenTheirPagesAndTheMakersLineHasTwoParts) {
  TAbaut_Form form(nullptr, QStringLiteral("1.0"), QStringLiteral("2017"));
  QStringList opened;
  form.OpenPage = [&](const QString& a) { opened << a; };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(form.Label3, Qt::LeftButton);
  QTest::mouseClick(form.Label6, Qt::LeftButton);
  QTest::mouseClick(form.Label8, Qt::LeftButton);
  QTest::mouseClick(form.Label9, Qt::LeftButton);
  QTest::mouseClick(form.Label2, Qt::LeftButton);  // no link
  EXPECT_EQ(opened, (QStringList{form.Links.Publisher, form.Links.Partner, form.Links.Program, form.Links.Forum}));
  for (const QString& a : opened) EXPECT_TRUE(a.startsWith(QStringLiteral("https://"))) << qPrintable(a);

  opened.clear();
  QTest::mouseClick(form.Label5, Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_EQ(opened, QStringList{form.Links.Maker});
  EXPECT_FALSE(form.Psalm->isVisible());
  QTest::mouseClick(form.Label5, Qt::LeftButton, {}, QPoint(240, 5));
  EXPECT_TRUE(form.Psalm->isVisible());
  EXPECT_TRUE(form.Psalm->isReadOnly());
  // It unfolds to cover the window above the OK button.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Psalm->height() == form.height() - 48; }, 2000));
  EXPECT_EQ(opened.size(), 1);

  // OK hides the panel first, then closes the box.
  form.sbOK->click();
  EXPECT_FALSE(form.Psalm->isVisible());
  EXPECT_TRUE(form.isVisible());
  form.Label5Click(300);
  QTest::mouseClick(form.Psalm->viewport(), Qt::LeftButton);
  EXPECT_FALSE(form.Psalm->isVisible());
  form.sbOK->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace uAbautForm_test
