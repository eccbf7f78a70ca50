/*
 * Checks a popup menu whose SetMenu either finds an item by its text or creates it, and whose
 * actions run shortly after the click. A triggered item is remembered as the active one and a
 * single short timer then calls its handler, so a later click replaces an earlier one and Clear()
 * cancels what is pending. The tests record handler calls in a list and let the timer run out
 * before reading it.
 */
#include "formview/uPopupMenuControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>
#include <QTest>

namespace uPopupMenuControl_test {

namespace {

class PopupMenuControlTest : public ::testing::Test {
 protected:
  // Waits until the menu's 1 ms timer has fired (a fixed wait is too short
  // on a loaded machine).
  void Settle() {
    // The timer may stop just before its handler's effects are complete, so a short extra wait
    // follows.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !menu.EventTimer().isActive(); }, 5000));
    QTest::qWait(20);
  }
  TPopupMenuControl menu;
  QStringList fired;
  // Each entry joins the handler's name and the item's text, as in "a:Kopiuj", which shows both
  // which handler ran and for which item.
  TPopupMenuControl::TNotifyEvent Record(const QString& name) {
    return [this, name](QAction* sender) { fired << name + QLatin1Char(':') + sender->text(); };
  }
};

TEST_F(PopupMenuControlTest, AnItemOfTheSameTextInAnyCaseIsReusedAndItsFirstActionRuns) {
  QAction* first = menu.SetMenu(QStringLiteral("Kopiuj"), true, false, Record(QStringLiteral("a")));
  QPixmap red(8, 8);
  red.fill(Qt::red);
  // The text matches apart from case, so the existing item takes the new state, icon and shortcut
  // but keeps handler "a"; the result "a:Kopiuj" below proves it.
  QAction* again = menu.SetMenu(QStringLiteral("KOPIUJ"), false, true, Record(QStringLiteral("b")), nullptr,
                                QIcon(red), QKeySequence(Qt::CTRL | Qt::Key_C));
  ASSERT_EQ(again, first);
  ASSERT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(first->text(), QStringLiteral("Kopiuj")) << "the first spelling stays";
  EXPECT_FALSE(first->isEnabled());
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(first->icon().isNull());
  EXPECT_EQ(first->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  // Set up again unticked and enabled: the tick goes.
  menu.SetMenu(QStringLiteral("kopiuj"));
  EXPECT_FALSE(first->isChecked());
  EXPECT_TRUE(first->isEnabled());

  first->trigger();
  EXPECT_TRUE(fired.isEmpty()) << "the action runs after the click, not inside it";
  // Until the timer fires, the chosen item is held here.
  EXPECT_EQ(menu.ActiveItem(), first);
  Settle();
  EXPECT_EQ(fired, QStringList{QStringLiteral("a:Kopiuj")});
  EXPECT_FALSE(menu.EventTimer().isActive());
}

TEST_F(PopupMenuControlTest, SeparatorsAreAlwaysNewAndSubmenuItemsAreFoundInTheirOwner) {
  menu.SetMenu(QStringLiteral("Wklej"));
  // The text "-" makes a separator and is left out of the search for an equal text, or a menu
  // could hold only one.
  QAction* s1 = menu.SetMenu(QStringLiteral("-"));
  QAction* s2 = menu.SetMenu(QStringLiteral("-"));
  EXPECT_NE(s1, s2);
  EXPECT_TRUE(s1->isSeparator());
  EXPECT_EQ(menu.actions().size(), 3);

  QMenu* help = menu.addMenu(QStringLiteral("Pomoc"));
  // The last argument names the menu that is searched and added to, so the same text may stand
  // once in each.
  QAction* inner = menu.SetMenu(QStringLiteral("Wklej"), true, false, Record(QStringLiteral("inner")), help);
  EXPECT_NE(inner, menu.actions().first()) << "the owner's items are searched, not the top level";
  // Found again in spite of its case. The empty handler passed here does not replace the first
  // one, as the trigger below shows.
  EXPECT_EQ(menu.SetMenu(QStringLiteral("wklej"), true, false, {}, help), inner);
  EXPECT_EQ(help->actions().size(), 1);
  inner->trigger();
  Settle();
  EXPECT_EQ(fired, QStringList{QStringLiteral("inner:Wklej")});
}

TEST_F(PopupMenuControlTest, OfTwoQuickClicksOnlyTheSecondRunsAndAfterClearNothingDoes) {
  QAction* a = menu.SetMenu(QStringLiteral("Pierwsza"), true, false, Record(QStringLiteral("1")));
  QAction* b = menu.SetMenu(QStringLiteral("Druga"), true, false, Record(QStringLiteral("2")));
  QAction* none = menu.SetMenu(QStringLiteral("Bez akcji"));
  a->trigger();
  // No event loop runs between the two triggers, so the first is still pending and is replaced.
  b->trigger();
  Settle();
  EXPECT_EQ(fired, QStringList{QStringLiteral("2:Druga")});
  none->trigger();
  Settle();
  EXPECT_EQ(fired.size(), 1) << "an item without an action does nothing";

  // A click pending when the menu is cleared fires nothing, and the items
  // made by the menu are gone.
  QPointer<QAction> gone = a;
  a->trigger();
  // Drops the pending click together with the items. The QPointer turns null when its action is
  // deleted, which allows the check without touching the freed item.
  menu.Clear();
  Settle();
  EXPECT_EQ(fired.size(), 1);
  EXPECT_TRUE(menu.actions().isEmpty());
  EXPECT_TRUE(gone.isNull());
  // Rebuilt by the same additions, the new item's action runs.
  QAction* rebuilt = menu.SetMenu(QStringLiteral("Pierwsza"), true, false, Record(QStringLiteral("new")));
  // The text was used before Clear(), so this also shows that the old handler was forgotten with
  // the old item.
  rebuilt->trigger();
  Settle();
  EXPECT_EQ(fired.last(), QStringLiteral("new:Pierwsza"));
}

TEST_F(PopupMenuControlTest, AnItemChosenInTheShownMenuRunsItsActionAfterTheMenuHasClosed) {
  bool menuShownDuringAction = true;
  menu.SetMenu(QStringLiteral("Zablokuj"), false);
  QAction* note = menu.SetMenu(QStringLiteral("Notatka"), true, false, [&](QAction*) {
    menuShownDuringAction = menu.isVisible();
    // The action may rebuild the very menu it came from.
    menu.Clear();
    menu.SetMenu(QStringLiteral("Notatka"));
  });
  menu.popup(QPoint(100, 100));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  // Choosing with the Return key takes Qt's own path through an open menu, including its closing,
  // which trigger() alone would skip.
  menu.setActiveAction(note);
  QTest::keyClick(&menu, Qt::Key_Return);
  // The menu starts with two items and the handler rebuilds it with one, so a size of 1 is the
  // sign that the handler has run.
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu.actions().size() == 1 && !menu.EventTimer().isActive(); }, 2000));
  Settle();
  EXPECT_FALSE(menuShownDuringAction);
  EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("Notatka"));
}

}  // namespace

}  // namespace uPopupMenuControl_test
