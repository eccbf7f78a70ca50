/*
 * Drives the window of users' questions through its widgets, against the program's own question
 * base. The fixture builds that base once for the suite and, before each test, installs services
 * whose callbacks record the program links and web addresses handed to them instead of opening
 * anything. A test types a phrase or sets a hidden search, waits until the search timer has run
 * out, and then reads the tree, the page and the links. The last test checks the static text
 * helpers, which need no window.
 */
#include "help/ui/uHelpSearchForm.h"

#include "help/uTematy.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace uHelpSearchForm_test {

namespace {

// The program's own base of users' questions.
class HelpSearchFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module = new TTematyModule(); }
  static void TearDownTestSuite() {
    delete module;
    module = nullptr;
  }
  void SetUp() override {
    THelpSearchServices s;
    s.Tematy = &module->Tematy();
    // The answer stands for whether the item could be opened. True lets the window close after a
    // link is used, false must leave it open, so a test sets openAnswer before it clicks.
    s.OpenItemFromId = [this](const QString& link) {
      opened << link;
      return openAnswer;
    };
    s.ShellOpen = [this](const QUrl& url) {
      handedOver << url;
      return true;
    };
    SetHelpSearchServices(s);
  }
  // The callbacks capture this fixture, so they are taken out before it is destroyed.
  void TearDown() override { SetHelpSearchServices({}); }
  // Waits out the search timer.
  static void Settle(THelpSearchForm& form) {
    // The timer is restarted by typing, so its being inactive means that the last search has been
    // started. The short wait after it lets events still queued be handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.SearchTimer()->isActive(); }, 3000));
    QTest::qWait(10);
  }
  static QString Page(THelpSearchForm& form) { return form.WebBrowser()->toPlainText(); }

  static TTematyModule* module;
  QStringList opened;
  QList<QUrl> handedOver;
  bool openAnswer = true;
};
TTematyModule* HelpSearchFormTest::module = nullptr;

TEST_F(HelpSearchFormTest, FromTheMenuTheWholeTreeWithoutAPage) {
  THelpSearchForm form;
  form.show();
  EXPECT_EQ(form.size(), QSize(995, 549));
  EXPECT_EQ(form.TreeView()->topLevelItemCount(), 0);  // not before 250 ms
  EXPECT_TRUE(form.SearchTimer()->isActive());
  Settle(form);
  ASSERT_EQ(form.TreeView()->topLevelItemCount(), 2);
  EXPECT_EQ(form.TreeView()->topLevelItem(0)->text(0), QStringLiteral("Rozliczenie roczne"));
  EXPECT_EQ(form.TreeView()->topLevelItem(0)->child(0)->child(0)->text(0),
            QStringLiteral("Ulga na dzieci a dochód rodziców"));
  EXPECT_TRUE(Page(form).isEmpty());
  EXPECT_FALSE(form.OpenButton()->isVisible());
  EXPECT_FALSE(form.ClearButton()->isVisible());
  EXPECT_EQ(form.SearchEdit()->placeholderText(), QStringLiteral("Wyszukaj"));
  form.resize(100, 100);
  EXPECT_GE(form.width(), 300);
  EXPECT_GE(form.height(), 300);
}

TEST_F(HelpSearchFormTest, TypingShowsTheFirstHitAndThreeLinksOpenAList) {
  THelpSearchForm form;
  form.show();
  Settle(form);
  // The phrase is typed in capitals while the title found is in small letters, so the search has
  // to ignore case.
  QTest::keyClicks(form.SearchEdit(), QStringLiteral("DAROWIZN"));
  EXPECT_TRUE(form.ClearButton()->isVisible());
  Settle(form);
  ASSERT_GE(form.TreeView()->topLevelItemCount(), 1);
  EXPECT_EQ(form.TreeView()->topLevelItem(0)->text(0), QStringLiteral("Odliczenie darowizn"));
  EXPECT_TRUE(Page(form).contains(QStringLiteral("Jakie darowizny")));
  EXPECT_FALSE(Page(form).contains(QStringLiteral("załącznik PIT/O")));  // the links block is cut out
  ASSERT_EQ(form.Links().size(), 3);
  EXPECT_EQ(form.Links()[0].Link, QStringLiteral("OpenZeznawikC2A554431D0A447489136AEBC31C146F"));
  EXPECT_TRUE(form.OpenButton()->isVisible());
  EXPECT_EQ(form.OpenButton()->text(), QStringLiteral("Otwórz"));

  QTest::mouseClick(form.OpenButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.Popup()->isVisible(); }, 2000));
  EXPECT_EQ(form.Popup()->actions().size(), 3);
  // Escape closes the list only.
  QTest::keyClick(form.Popup(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.Popup()->isVisible(); }, 2000));
  EXPECT_TRUE(form.isVisible());
  // Then a list entry opens its item and the window closes.
  form.Popup()->actions().at(2)->trigger();
  EXPECT_EQ(opened, QStringList{QStringLiteral("OpenFormul16e053dacd194f64a7b41e1f232d12b9")});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));

  // The clear button: the whole tree again.
  form.show();
  QTest::mouseClick(form.ClearButton(), Qt::LeftButton);
  EXPECT_EQ(form.TreeView()->topLevelItemCount(), 2);
  EXPECT_TRUE(form.SearchEdit()->text().isEmpty());
}

TEST_F(HelpSearchFormTest, WithALinkIdTheBoxReadsTheItemsNameAndOneLinkOpens) {
  THelpSearchForm form;
  // The spaces around the id are deliberate: the item must still be found with them. The search is
  // set before the window is shown, so the first fill of the tree already uses it.
  form.SetHiddenSearch(QStringLiteral(" OpenFormul16e053dacd194f64a7b41e1f232d12b9 "));
  form.show();
  Settle(form);
  ASSERT_EQ(form.TreeView()->topLevelItemCount(), 2);
  EXPECT_EQ(form.SearchEdit()->text(), QStringLiteral("informacja PIT-11"));
  EXPECT_FALSE(form.SearchTimer()->isActive());  // the box was filled under the lock

  // The second topic has one link: "Otwórz: " and its name; an item that
  // cannot be opened leaves the window open.
  QTreeWidgetItem* korekta = form.TreeView()->topLevelItem(1);
  EXPECT_EQ(korekta->text(0), QStringLiteral("Korekta zeznania"));
  form.ShowItem(korekta);
  EXPECT_EQ(form.OpenButton()->text(), QStringLiteral("Otwórz: informacja PIT-11"));
  openAnswer = false;
  QTest::mouseClick(form.OpenButton(), Qt::LeftButton);
  EXPECT_EQ(opened.size(), 1);
  EXPECT_FALSE(form.Popup()->isVisible());
  // The window closes a little after a successful opening, as the first typing test waits for it
  // to. A check made at once would pass even if a close were pending.
  QTest::qWait(30);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(HelpSearchFormTest, WebLinksGoToTheDesktopOtherSchemesAreIgnored) {
  THelpSearchForm form;
  form.show();
  Settle(form);
  QTest::keyClicks(form.SearchEdit(), QStringLiteral("jak wys"));
  Settle(form);
  ASSERT_GE(form.TreeView()->topLevelItemCount(), 1);
  EXPECT_FALSE(form.OpenButton()->isVisible());  // no program links
  // The page is kept so that the end of the test can show that an ignored link did not move the
  // browser from it.
  const QUrl page = form.WebBrowser()->source();
  ASSERT_TRUE(page.isLocalFile());
  Q_EMIT form.WebBrowser()->anchorClicked(QUrl(QStringLiteral("https://forum.example.invalid/wysylka")));
  EXPECT_EQ(handedOver, QList<QUrl>{QUrl(QStringLiteral("https://forum.example.invalid/wysylka"))});
  for (const char* other : {"javascript:alert(1)", "data:text/html,x", "file:///etc/passwd"})
    Q_EMIT form.WebBrowser()->anchorClicked(QUrl(QString::fromLatin1(other)));
  EXPECT_EQ(form.WebBrowser()->source(), page);
  EXPECT_EQ(handedOver.size(), 1);
}

TEST(HelpSearchTexts, LinkTextAndStrippedTitles) {
  // Both the id and the closing tag differ in case from what is searched for, and the link's text
  // is still found.
  EXPECT_EQ(THelpSearchForm::FindLinkText(QStringLiteral("x<a href=\"OpenFormulab\">PIT-11</A> y"),
                                          QStringLiteral("openformulAB")),
            QStringLiteral("PIT-11"));
  // Without a closing tag the end of the text is unknown, so the result is empty rather than the
  // rest of the string.
  EXPECT_EQ(THelpSearchForm::FindLinkText(QStringLiteral("<a href=\"OpenFormulab\">PIT-11"), QStringLiteral("OpenFormulab")),
            QString());
  EXPECT_EQ(THelpSearchForm::StripLinks(QStringLiteral("A <a href=\"x\">b</a> c <A HREF=\"y\">d</A>")),
            QStringLiteral("A b c d"));
  // An opening tag without its end stays, and the stripping ends.
  EXPECT_EQ(THelpSearchForm::StripLinks(QStringLiteral("A <a href=\"x\">b")), QStringLiteral("A <a href=\"x\">b"));
}

}  // namespace

}  // namespace uHelpSearchForm_test
